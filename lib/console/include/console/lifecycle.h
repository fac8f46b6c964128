#pragma once
// How a console session ends when the user's terminal or session goes away.

#include <csignal>
#include <functional>

// The signal that ends the session when the terminal goes away. Windows has no SIGHUP; there the
// closed console window ends it as SIGTERM does.
#ifdef _WIN32
inline constexpr int kHangUpSignal = SIGTERM;
#else
inline constexpr int kHangUpSignal = SIGHUP;
#endif

// The one action that runs first when the session is ended by SIGINT, SIGTERM, SIGHUP or the
// terminal hanging up (itemedit saves its record there). Runs in normal program context.
void SetInterruptAction(std::function<void()> action);

// Runs the interrupt action, gives the terminal back and ends the program as that signal would.
[[noreturn]] void EndSession(int signalNumber);
