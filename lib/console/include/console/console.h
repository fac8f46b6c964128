#pragma once
// What a program asks of its console as a whole: whether a person is there to answer dialogs,
// what Ctrl+C means meanwhile, and handing the terminal over and back. The screen, keyboard,
// mouse and clock have headers of their own; main opens the console with a ConsoleSession.

#include <string_view>

// Whether a person is there to answer dialogs.
bool ConsoleIsInteractive();
// When the program has a terminal that cannot show the dialogs: why, for a message; else empty.
std::string_view WhyNoDialogs();

// Draw over the picture that the display showed at start and leave the last picture there at
// exit, instead of using a screen of the program's own.
void DrawOverStartupScreen();
// Blocks until some input arrives (keys or mouse), without a deadline.
void AwaitInput();

// What Ctrl+C does: end the run as SIGINT does, or reach the dialog as a key (in a dialog that
// gives it a meaning of its own).
enum class CtrlC { kEndsRun, kKey };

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

// Gives the terminal back now (last picture shown, modes off, alternate screen left), so that
// what the program prints next stands in the user's shell. Harmless when repeated.
void LeaveTerminal();

// Hands the terminal to a child program (an editor) and takes it back afterwards, repainting.
void SuspendTerminal();
void ResumeTerminal();
