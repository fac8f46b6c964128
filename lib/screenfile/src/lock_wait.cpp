#include "screenfile/lock_wait.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kFirstPause{1};
constexpr std::chrono::milliseconds kLongestPause{50};

std::chrono::milliseconds& Wait() {
  static std::chrono::milliseconds wait = kDefaultLockWait;
  return wait;
}

bool Fail(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return false;
}

}  // namespace

void SetLockWait(std::chrono::milliseconds wait) { Wait() = wait; }

bool LockWithinWait(int descriptor, int operation, FileFailure* failure) {
  // flock cannot wait for a limited time: it is tried again, at first often (a writer holds the
  // lock for a few flushes), then every 50 ms.
  const auto deadline = std::chrono::steady_clock::now() + Wait();
  std::chrono::milliseconds pause = kFirstPause;
  for (;;) {
    if (::flock(descriptor, operation | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Fail(failure, errno);
    if (std::chrono::steady_clock::now() >= deadline) return Fail(failure, EWOULDBLOCK);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}
