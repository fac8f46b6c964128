/*
 * Serves runs without a usable terminal: a timed wait just sleeps until its deadline, and a wait
 * with no deadline ends the session, since nothing here could wake it.
 */
#include "console/null_backend.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "console/lifecycle.h"

void NullBackend::BlockForInput(std::int64_t deadlineMs) {
  if (deadlineMs == kNoDeadline) EndSession(kHangUpSignal);
  const std::int64_t wait = deadlineMs - NowMs();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

std::int64_t NullBackend::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void NullBackend::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
