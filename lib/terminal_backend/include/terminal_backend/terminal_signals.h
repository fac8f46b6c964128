#pragma once
// Signals while the terminal is set up. Handlers only note the signal and wake the main loop
// through a pipe; the backend acts on it at its next pump, wait or sleep. The crash signals
// (SIGSEGV, SIGABRT, SIGQUIT) give the terminal back at once with write(2) and tcsetattr alone.

#include <termios.h>

#include <optional>
#include <string>

class TerminalSignals {
 public:
  // restore: the bytes that give the terminal back; saved: its modes before the program.
  TerminalSignals(int terminalFd, const std::string& restore, const termios& saved);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable while a signal waits to be taken.
  int WakeFd() const;
  // The next signal to act on, the ones that end the session first.
  std::optional<int> Take();
  // Drops a signal that was noted but not yet taken.
  void Forget(int signalNumber);
  // Stops the whole foreground process group, as the terminal's own Ctrl+Z does, so that a parent
  // that started the program (make, a script) gives the terminal back to the shell too; returns
  // once it is continued.
  void StopProcess();
};
