#pragma once
// The console on a real terminal (xterm-like emulators, tmux, the Linux console). Its life cycle
// is the shared one of console/interactive_backend.h.

#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "console/input_event.h"
#include "console/interactive_backend.h"
#include "terminal_backend/terminal_abilities.h"
#include "terminal_backend/terminal_features.h"
#include "terminal_backend/terminal_signals.h"
#include "terminal_input/terminal_input.h"
#include "terminal_output/terminal_renderer.h"

class TerminalEventRouter;

class TerminalBackend : public InteractiveBackend, private InputEventSink {
 public:
  TerminalBackend(int inputFd, int outputFd, TerminalAbilities abilities);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present() override;
  void DrawOverStartupScreen() override;

 private:
  bool Open() override;
  void Enter() override;
  void Leave() override;
  void WaitOnce(std::int64_t deadlineMs) override;
  void TakeWaitingInput() override { WaitOnce(NowMs()); }
  // A Ctrl+Z typed into the child program stopped the child, not this program.
  void ForgetHandedOverSignals() override;
  void Close() override;
  // Every event the decoder gives is routed from here: to the input queue in picture cells, or
  // to the terminal's own actions.
  void Take(const InputEvent& event) override;
  void Answer(const TerminalAnswer& answer) override;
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
  bool hungUp_ = false;
  termios savedModes_{};
  int rows_ = kScreenRows;
  bool noticeShown_ = false;
  TerminalFeatures features_;
  TerminalRenderer renderer_;
  std::unique_ptr<TerminalEventRouter> router_;
  std::unique_ptr<TerminalInputDecoder> decoder_;
  std::unique_ptr<TerminalSignals> signals_;
};
