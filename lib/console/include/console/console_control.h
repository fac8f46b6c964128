#pragma once
// What ends a console session from outside on Windows, as POSIX signals do elsewhere: Ctrl+C and
// Ctrl+Break (SIGINT), the console window closing (kHangUpSignal, console/lifecycle.h), the user
// logging off or the system shutting down (SIGTERM). The system reports each on a thread of its
// own; the handler only notes it and wakes the backend, which acts on it in the program's own
// context: for each Take() it ends the session (EndSession), running the interrupt action first.

#include <windows.h>

#include <optional>

// The signal a console control event stands for; none for one that ends nothing.
std::optional<int> SignalOfControlEvent(DWORD controlType);

class ConsoleControlEvents {
 public:
  ConsoleControlEvents();
  ~ConsoleControlEvents();
  ConsoleControlEvents(const ConsoleControlEvents&) = delete;
  ConsoleControlEvents& operator=(const ConsoleControlEvents&) = delete;

  // Signalled while an event waits to be taken, for the backend to wait on beside its input.
  HANDLE WakeHandle() const;
  // The next signal to act on.
  std::optional<int> Take();

  // What the system calls. For the window closing, logging off and shutting down it holds the
  // system off (which ends the process once it returns) until the session has ended the process
  // itself or this object is gone.
  static BOOL WINAPI OnControlEvent(DWORD controlType);
};
