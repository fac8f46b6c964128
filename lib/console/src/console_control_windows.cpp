#include "console/console_control.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <optional>

#include "console/lifecycle.h"

namespace {

// One console and so one set of handlers per process: the system's handler has no context.
std::atomic<int> noted{0};
HANDLE wake = nullptr;
HANDLE released = nullptr;

}  // namespace

std::optional<int> SignalOfControlEvent(DWORD controlType) {
  switch (controlType) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return SIGINT;
    case CTRL_CLOSE_EVENT: return kHangUpSignal;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return SIGTERM;
    default: return std::nullopt;
  }
}

ConsoleControlEvents::ConsoleControlEvents() {
  noted = 0;
  wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&OnControlEvent, TRUE);
}

ConsoleControlEvents::~ConsoleControlEvents() {
  SetConsoleCtrlHandler(&OnControlEvent, FALSE);
  // A handler still holding the system off lets it go.
  SetEvent(released);
  CloseHandle(released);
  CloseHandle(wake);
  released = wake = nullptr;
}

HANDLE ConsoleControlEvents::WakeHandle() const { return wake; }

std::optional<int> ConsoleControlEvents::Take() {
  ResetEvent(wake);
  const int signalNumber = noted.exchange(0);
  if (signalNumber == 0) return std::nullopt;
  return signalNumber;
}

BOOL WINAPI ConsoleControlEvents::OnControlEvent(DWORD controlType) {
  const std::optional<int> signalNumber = SignalOfControlEvent(controlType);
  if (!signalNumber) return FALSE;
  // An end already noted comes first: a window closing after a Ctrl+C still ends the session.
  int none = 0;
  noted.compare_exchange_strong(none, *signalNumber);
  SetEvent(wake);
  if (*signalNumber != SIGINT) WaitForSingleObject(released, INFINITE);
  return TRUE;
}
