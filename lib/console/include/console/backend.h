#pragma once
// The seam under the console services: what every console's hardware holds (screen cells,
// keyboard buffer, mouse driver) and the input and output that a backend provides (a real
// terminal, or a scripted headless console for tests). Programs do not include it: they ask
// the console through console/console.h, and nothing above lib/console sees a backend's file
// descriptors.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "console/keyboard_buffer.h"
#include "console/screen.h"

class InputQueue;
class MouseDriver;

inline constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

struct ScreenModel {
  ScreenBuffer cells{};
  std::uint8_t attribute = 0x07;
  int cursorColumn = 1;
  int cursorRow = 1;
  CursorShape cursorShape = CursorShape::Normal;
};

class ConsoleBackend {
 public:
  ConsoleBackend();
  virtual ~ConsoleBackend();
  // A console is a value: a copy has hardware of its own in the same state.
  ConsoleBackend(const ConsoleBackend& other);
  ConsoleBackend& operator=(const ConsoleBackend& other);

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }
  KeyboardBuffer& Keyboard() { return keyboard_; }
  MouseDriver& Mouse() { return *mouse_; }
  const MouseDriver& Mouse() const { return *mouse_; }
  // Where the backend puts input as it arrives, in arrival order.
  InputQueue& Input() { return *input_; }
  // What Ctrl+C typed on the terminal gives (CtrlCScope sets it).
  CtrlC CtrlCMeaning() const { return ctrlC_; }
  void SetCtrlCMeaning(CtrlC meaning) { ctrlC_ = meaning; }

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
  // Held apart so that this header, which every console service includes, does not pull in the
  // driver and the queue, whose own code reads the keyboard buffer.
  std::unique_ptr<MouseDriver> mouse_;
  std::unique_ptr<InputQueue> input_;
  CtrlC ctrlC_ = CtrlC::kEndsRun;
};

// The backend that the console services use. Until one is installed, a backend without display
// or input is used (a real clock, no keys, nothing shown).
ConsoleBackend& ActiveBackend();

struct ConsoleState;

// Installs a backend for its lifetime, with fresh state for the console services, putting back
// the backend and state before.
class ScopedBackend {
 public:
  explicit ScopedBackend(ConsoleBackend& backend);
  ~ScopedBackend();
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  std::unique_ptr<ConsoleState> state_;
  ConsoleBackend* previous_;
  ConsoleState* previousState_;
};
