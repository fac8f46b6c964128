#pragma once
// The console's control events while the program has the console: Ctrl+Break (and a Ctrl+C
// that another program sends) ends the run as SIGINT does, and closing the window, logging off
// or shutting down as the terminal hanging up does. Windows runs the handler on a thread of its
// own: it only notes the event and wakes the main loop, which acts on it at its next pump, wait
// or sleep. A crash (an unhandled exception, abort) gives the user's screen buffer and input
// modes back at once.

#include <windows.h>

#include <optional>

class ConsoleSignals {
 public:
  // userBuffer and savedInputMode: what the crash paths give back.
  ConsoleSignals(HANDLE input, DWORD savedInputMode, HANDLE userBuffer);
  ~ConsoleSignals();
  ConsoleSignals(const ConsoleSignals&) = delete;
  ConsoleSignals& operator=(const ConsoleSignals&) = delete;

  // Signaled while an event waits to be taken.
  HANDLE WakeEvent() const;
  // The signal that the next event stands for, the ones that end the session for good first.
  std::optional<int> Take();
  // Drops a Ctrl+C or Ctrl+Break noted but not yet taken: one meant for the program that had the
  // console meanwhile, which Windows sends to every program on the console.
  void ForgetInterrupt();
};
