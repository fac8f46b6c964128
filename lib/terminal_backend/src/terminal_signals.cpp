/*
 * Turns signals into work for the main loop and restores the terminal when the program crashes.
 * The handler for ordinary signals only sets a flag and writes a byte to a pipe; the loop polls
 * WakeFd() and then calls Take() until it returns nothing. Handlers can reach only file-scope
 * state, so one object at a time may own it.
 */
#include "terminal_backend/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

namespace {

// In the order they are acted on.
constexpr std::array<int, 6> kNoted = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 3> kCrashes = {SIGSEGV, SIGABRT, SIGQUIT};

// Fixed storage: the crash handler may not allocate.
constexpr std::size_t kRestoreCapacity = 256;
char restoreBytes[kRestoreCapacity];
std::size_t restoreLength = 0;
termios savedModes;
int terminalFd = -1;
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t noted[NSIG];

void NoteSignal(int signalNumber) {
  // The signal may land between a failed call and the code that reads its errno.
  const int savedErrno = errno;
  noted[signalNumber] = 1;
  const char byte = 0;
  // The pipe does not block, so a full one cannot hang the handler; it is readable already, and
  // the flag carries the signal.
  [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

void RestoreAndReraise(int signalNumber) {
  [[maybe_unused]] const ssize_t ignored = write(terminalFd, restoreBytes, restoreLength);
  tcsetattr(terminalFd, TCSANOW, &savedModes);
  // The signal is blocked while its handler runs, so the raised one takes its default action once
  // this returns.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TerminalSignals::TerminalSignals(int fd, const std::string& restore, const termios& saved) {
  restoreLength = std::min(restore.size(), kRestoreCapacity);
  std::memcpy(restoreBytes, restore.data(), restoreLength);
  savedModes = saved;
  terminalFd = fd;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  // Handlers go in last, once the state and the pipe they use are ready.
  for (const int signalNumber : kNoted) {
    noted[signalNumber] = 0;
    Handle(signalNumber, &NoteSignal);
  }
  for (const int signalNumber : kCrashes) Handle(signalNumber, &RestoreAndReraise);
}

TerminalSignals::~TerminalSignals() {
  // Handlers go before the pipe closes, so that none writes to a closed descriptor.
  for (const int signalNumber : kNoted) signal(signalNumber, SIG_DFL);
  for (const int signalNumber : kCrashes) signal(signalNumber, SIG_DFL);
  close(wakePipe[0]);
  close(wakePipe[1]);
  wakePipe[0] = wakePipe[1] = -1;
}

int TerminalSignals::WakeFd() const { return wakePipe[0]; }

std::optional<int> TerminalSignals::Take() {
  char buffer[64];
  // Emptied before the flags are read: a signal that arrives in between leaves a new byte and is
  // not missed. Repeats of one signal before this call count once.
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
  for (const int signalNumber : kNoted) {
    if (noted[signalNumber] != 0) {
      noted[signalNumber] = 0;
      return signalNumber;
    }
  }
  return std::nullopt;
}

void TerminalSignals::Forget(int signalNumber) { noted[signalNumber] = 0; }

void TerminalSignals::StopProcess() {
  signal(SIGTSTP, SIG_DFL);
  // Stops the whole process group under the default action; the handler goes back in once the
  // process continues.
  kill(0, SIGTSTP);
  Handle(SIGTSTP, &NoteSignal);
}
