#pragma once
// A console for tests: an 80x25 screen to read back, scripted input, and a virtual clock that
// moves only on delays and, when the program waits with nothing due, jumps to the next step or
// deadline, so that minutes of idling take no real time.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/mouse_driver.h"

// The program waited for input that the script will never give.
class HeadlessInputExhausted : public std::runtime_error {
 public:
  HeadlessInputExhausted() : std::runtime_error("scripted input exhausted while the program waits") {}
};

class HeadlessBackend : public ConsoleBackend {
 public:
  // Scripted steps come one millisecond after the step before, unless Wait says otherwise.
  HeadlessBackend& Key(std::uint16_t word);
  HeadlessBackend& Type(std::string_view text);     // each character as typed on a US keyboard
  HeadlessBackend& Paste(std::string_view text);    // printable code page 437 text, as a terminal pastes it
  HeadlessBackend& MoveMouse(int column, int row);  // 0-based cell
  HeadlessBackend& Press(MouseDriver::Button button = MouseDriver::kLeft);
  HeadlessBackend& Release(MouseDriver::Button button = MouseDriver::kLeft);
  HeadlessBackend& Wheel(int notches);  // negative: up
  // Move to a 1-based cell, press and release there.
  HeadlessBackend& Click(int column, int row, MouseDriver::Button button = MouseDriver::kLeft);
  // The next step comes that many milliseconds after the one before (0: at the same moment).
  HeadlessBackend& Wait(int milliseconds);
  // The next step comes that many milliseconds after the console's clock now, or after the step
  // before if that is later: for a script that goes on after a run, whose pauses moved the clock.
  HeadlessBackend& WaitFromNow(int milliseconds);

  std::size_t PendingSteps() const { return steps_.size() - nextStep_; }

  // The screen as the program left it (1-based cells).
  std::uint8_t Character(int column, int row) const;
  std::uint8_t Attribute(int column, int row) const;
  // Characters of a row from a column on; character 0 reads as a blank.
  std::string Text(int column, int row, int length) const;
  int PresentCount() const { return presentCount_; }
  // Called with the screen every time the program shows its picture.
  void OnPresent(std::function<void(const ScreenModel&)> observer) { onPresent_ = std::move(observer); }

  void BlockForInput(std::int64_t deadlineMs) override;
  std::int64_t NowMs() override { return nowMs_; }
  void Sleep(int milliseconds) override;
  // The pause ends at the next scripted step; once the script is over it runs its full length.
  void Pause(int milliseconds) override;
  void Present() override;
  void DrawOverStartupScreen() override {}
  bool Interactive() const override { return true; }
  // How many times the program waited for input (blocked or paused), for tests of idling.
  int WaitCount() const { return waitCount_; }

 protected:
  void CollectInput() override;

 private:
  struct Step {
    enum class Kind { kKey, kMove, kPress, kRelease, kWheel } kind;
    std::int64_t dueMs;
    std::uint16_t word = 0;
    int column = 0;
    int row = 0;
    MouseDriver::Button button = MouseDriver::kLeft;
    int notches = 0;
  };
  HeadlessBackend& Add(Step step);
  void Deliver(const Step& step);

  std::vector<Step> steps_;
  std::size_t nextStep_ = 0;
  std::int64_t nowMs_ = 0;
  std::int64_t lastDueMs_ = 0;
  int nextGapMs_ = 1;
  int presentCount_ = 0;
  int waitCount_ = 0;
  std::function<void(const ScreenModel&)> onPresent_;
};
