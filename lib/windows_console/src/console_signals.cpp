/*
 * Notes control events in flags that the main loop collects with Take, and restores the user's
 * console on a crash. The handlers get no object passed to them, so their state is global and one
 * ConsoleSignals can exist at a time.
 */
#include "windows_console/console_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <optional>

#include "console/lifecycle.h"

namespace {

std::atomic<bool> interrupted{false};
std::atomic<bool> hungUp{false};
HANDLE wakeEvent = nullptr;
// For the crash paths, which may only call the console.
HANDLE crashInput = nullptr;
DWORD crashInputMode = 0;
HANDLE crashBuffer = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void GiveConsoleBack() {
  SetConsoleActiveScreenBuffer(crashBuffer);
  SetConsoleMode(crashInput, crashInputMode);
}

BOOL WINAPI NoteControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // The flag goes up before the event, so a woken main loop finds it set.
      interrupted = true;
      SetEvent(wakeEvent);
      return TRUE;
    default:
      hungUp = true;
      SetEvent(wakeEvent);
      // Windows ends the process once this returns: the main loop ends it first, after the
      // program's interrupt action.
      Sleep(INFINITE);
      return TRUE;
  }
}

LONG WINAPI GiveBackOnCrash(EXCEPTION_POINTERS* exception) {
  GiveConsoleBack();
  return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void GiveBackOnAbort(int signalNumber) {
  GiveConsoleBack();
  // With the default action back, the second raise ends the process instead of coming here again.
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

}  // namespace

ConsoleSignals::ConsoleSignals(HANDLE input, DWORD savedInputMode, HANDLE userBuffer) {
  crashInput = input;
  crashInputMode = savedInputMode;
  crashBuffer = userBuffer;
  interrupted = false;
  hungUp = false;
  // Manual reset: it stays signaled until Take resets it. It has to exist before the handler that
  // sets it is registered.
  wakeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&NoteControlEvent, TRUE);
  previousFilter = SetUnhandledExceptionFilter(&GiveBackOnCrash);
  std::signal(SIGABRT, &GiveBackOnAbort);
}

ConsoleSignals::~ConsoleSignals() {
  std::signal(SIGABRT, SIG_DFL);
  SetUnhandledExceptionFilter(previousFilter);
  SetConsoleCtrlHandler(&NoteControlEvent, FALSE);
  CloseHandle(wakeEvent);
  wakeEvent = nullptr;
}

HANDLE ConsoleSignals::WakeEvent() const { return wakeEvent; }

std::optional<int> ConsoleSignals::Take() {
  // Reset before the flags are read: an event noted in between signals again, whereas resetting
  // afterwards could lose its wake-up.
  ResetEvent(wakeEvent);
  if (hungUp.exchange(false)) return kHangUpSignal;
  if (interrupted.exchange(false)) return SIGINT;
  return std::nullopt;
}

// The wake event may stay signaled; the next Take then resets it and, with no other event noted,
// returns nothing.
void ConsoleSignals::ForgetInterrupt() { interrupted = false; }
