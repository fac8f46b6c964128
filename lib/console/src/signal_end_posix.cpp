#include "signal_end.h"

#include <unistd.h>

#include <csignal>

// Killed by the signal itself, so that the caller's shell sees it (and stops a script on SIGINT).
void EndAsSignalled(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
  _exit(128 + signalNumber);
}
