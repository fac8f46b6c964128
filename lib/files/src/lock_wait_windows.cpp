#include "files/lock_wait.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Soon enough after the other program lets go that nobody notices the wait.
constexpr std::chrono::milliseconds kRetry{10};

}  // namespace

// LockFileEx either fails at once or waits without a bound (an overlapped wait that could be
// cancelled is not kept by every implementation of the call): the bounded wait tries again until
// it has passed.
bool LockWithinWait(const SystemHandle& folderLock, system_file::LockKind kind, FileFailure* failure) {
  const auto deadline = std::chrono::steady_clock::now() + LockWait();
  for (;;) {
    if (system_file::TryLockFolder(folderLock, kind)) return true;
    if (errno != EWOULDBLOCK) return Fail(failure, errno);
    if (std::chrono::steady_clock::now() >= deadline) return Fail(failure, EWOULDBLOCK);
    std::this_thread::sleep_for(kRetry);
  }
}
