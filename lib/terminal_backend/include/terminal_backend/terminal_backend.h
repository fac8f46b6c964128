#pragma once
// The console on a real terminal (xterm-like emulators, tmux, the Linux console). The terminal is
// set up only when the program first shows its picture or waits, so a run that only prints its
// help text leaves it alone.

#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/input_event.h"
#include "terminal_backend/terminal_abilities.h"
#include "terminal_backend/terminal_features.h"
#include "terminal_backend/terminal_signals.h"
#include "terminal_input/terminal_input.h"
#include "terminal_output/terminal_renderer.h"

class TerminalEventRouter;

class TerminalBackend : public ConsoleBackend, private InputEventSink {
 public:
  TerminalBackend(int inputFd, int outputFd, TerminalAbilities abilities);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void BlockForInput(std::int64_t deadlineMs) override;
  std::int64_t NowMs() override;
  void Sleep(int milliseconds) override;
  void Present() override;
  void DrawOverStartupScreen() override;
  bool Interactive() const override { return true; }
  void Shutdown() override;
  // Another program (the text editor) has the terminal meanwhile.
  void Suspend() override;
  void Resume() override;

 protected:
  void CollectInput() override;

 private:
  // Every event the decoder gives is routed from here: to the input queue in picture cells, or
  // to the terminal's own actions.
  void Take(const InputEvent& event) override;
  void Answer(const TerminalAnswer& answer) override;
  void Activate();
  void EnterTerminal();
  void LeaveTerminalModes();
  // One wait for input, a signal or the deadline, whichever comes first; then acts on it.
  void WaitUntil(std::int64_t deadlineMs);
  void ReadInput();
  void ActOnSignals();
  void ReadWaitingInput();
  void GiveUpWaitingSequence();
  void StopForJobControl();
  void Repaint();
  // The picture as one frame, after what comes first (a clear).
  void PresentFrame(std::string_view first);
  void Write(std::string_view bytes);
  void DrainInFlightInput();
  [[noreturn]] void HangUp();

  int inputFd_;
  int outputFd_;
  bool alternateScreen_ = true;
  bool active_ = false;
  bool finished_ = false;
  bool hungUp_ = false;
  bool handedOver_ = false;
  std::uint64_t inputArrivals_ = 0;
  termios savedModes_{};
  int rows_ = kScreenRows;
  bool noticeShown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  TerminalFeatures features_;
  TerminalRenderer renderer_;
  std::unique_ptr<TerminalEventRouter> router_;
  std::unique_ptr<TerminalInputDecoder> decoder_;
  std::unique_ptr<TerminalSignals> signals_;
};
