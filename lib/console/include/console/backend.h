#pragma once
// The seam under the console services: state that every console has (screen cells, keyboard
// buffer, mouse driver) and the I/O that a backend provides (a real terminal, or a scripted
// headless console for tests). Nothing above lib/console sees a backend's file descriptors.

#include <cstdint>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "console/input_queue.h"
#include "console/mouse_driver.h"
#include "console/screen.h"

inline constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

struct ScreenModel {
  ScreenBuffer cells{};
  std::uint8_t attribute = 0x07;
  int cursorColumn = 1;
  int cursorRow = 1;
  CursorShape cursorShape = CursorShape::Normal;
};

// The keyboard's type-ahead buffer. Bounded, like the PC's: keys beyond it are dropped. A ring,
// so that typing allocates nothing.
class KeyboardBuffer {
 public:
  static constexpr std::size_t kCapacity = 256;
  void Push(std::uint16_t word);
  bool Empty() const { return count_ == 0; }
  std::uint16_t Pop();
  void Clear() { count_ = 0; }

 private:
  std::array<std::uint16_t, kCapacity> words_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

// What the mouse layer keeps for the whole run.
struct MouseLayerState {
  bool mousePresent = false;
  bool pointerShown = false;
  std::uint8_t cellWidth = 8;
  std::uint8_t cellHeight = 8;
  // When the event poller last reported a held button (its clock), to pace the repeats.
  std::int64_t heldReportedAtMs = std::numeric_limits<std::int64_t>::min();
};

// What Ctrl+C does: end the run as SIGINT does, or reach the dialog as a key (in a dialog that
// gives it a meaning of its own).
enum class CtrlC { kEndsRun, kKey };

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }
  KeyboardBuffer& Keyboard() { return keyboard_; }
  MouseDriver& Mouse() { return mouse_; }
  const MouseDriver& Mouse() const { return mouse_; }
  // Where the backend puts input as it arrives, in arrival order.
  InputQueue& Input() { return input_; }
  MouseLayerState& MouseLayer() { return mouseLayer_; }
  std::uint32_t& RandomState() { return randomState_; }
  CtrlC& CtrlCMeaning() { return ctrlC_; }

  // Moves input that has arrived into the keyboard buffer and the mouse driver, as far as what
  // came before it has been taken; never waits.
  void PumpInput();
  // Shows the picture, then waits until input arrives or the clock reaches the deadline
  // (milliseconds on NowMs's clock). Input that has arrived but not been read yet (a waiting
  // keystroke, a button or movement count) returns at once.
  void WaitForInput(std::int64_t deadlineMs);
  // Milliseconds since the backend started, never going back.
  virtual std::int64_t NowMs() = 0;
  // Shows the picture, then lets that many milliseconds pass.
  virtual void Sleep(int milliseconds) = 0;
  // Shows the picture, then lets up to that many milliseconds pass; new input ends the pause.
  virtual void Pause(int milliseconds);
  // Shows the picture now.
  virtual void Present() = 0;
  // Draw over the picture that the display showed at start and leave the last picture there at
  // exit. The screen model then holds that picture, where the backend can read it back.
  virtual void DrawOverStartupScreen() = 0;
  // Waits until new input arrives (input already there but unread does not count) or the clock
  // reaches the deadline; then pumps it.
  virtual void BlockForInput(std::int64_t deadlineMs) = 0;
  // Whether a person sees the screen and can answer it.
  virtual bool Interactive() const = 0;
  // For a terminal that cannot show the dialogs: why; else empty.
  virtual std::string_view WhyNoDialogs() const { return {}; }
  // Shows the last picture and gives the display back (modes off); harmless when repeated.
  virtual void Shutdown() {}
  // Hands the display to another program for a while (Suspend), and takes it back, setting it
  // up again and showing the whole picture anew (Resume).
  virtual void Suspend() {}
  virtual void Resume() {}

 protected:
  // Puts the input that has arrived into Input(); never waits.
  virtual void CollectInput() = 0;

 private:
  ScreenModel screen_;
  KeyboardBuffer keyboard_;
  MouseDriver mouse_;
  InputQueue input_;
  MouseLayerState mouseLayer_;
  std::uint32_t randomState_ = 1;
  CtrlC ctrlC_ = CtrlC::kEndsRun;
};

// The backend that the console services use. Until one is installed, a backend without display
// or input is used (a real clock, no keys, nothing shown).
ConsoleBackend& ActiveBackend();

// Installs a backend for its lifetime, putting back the one before.
class ScopedBackend {
 public:
  explicit ScopedBackend(ConsoleBackend& backend);
  ~ScopedBackend();
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  ConsoleBackend* previous_;
};

// Gives Ctrl+C a meaning for the scope's lifetime, putting back the one before.
class CtrlCScope {
 public:
  explicit CtrlCScope(CtrlC meaning);
  ~CtrlCScope();
  CtrlCScope(const CtrlCScope&) = delete;
  CtrlCScope& operator=(const CtrlCScope&) = delete;

 private:
  CtrlC previous_;
};

// Blocks until some input arrives (keys or mouse), without a deadline.
void AwaitInput();
// Draw over the screen that was there at start (see ConsoleBackend::DrawOverStartupScreen).
void DrawOverStartupScreen();
// Whether a person is there to answer dialogs.
bool ConsoleIsInteractive();
