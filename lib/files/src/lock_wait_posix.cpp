#include "files/lock_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "folder_lock_byte_posix.h"

namespace {

constexpr long kAgainNanoseconds = 50'000'000;

void Interrupt(int /*signal*/) {}

// While it lives, SIGALRM interrupts a system call of this thread (no restart) once the wait has
// passed; the signal's old handling and mask come back when it goes, with the timer gone first so
// that no late signal meets them.
class WaitTimer {
 public:
  explicit WaitTimer(std::chrono::milliseconds wait) {
    struct sigaction interrupt{};
    interrupt.sa_handler = Interrupt;
    sigemptyset(&interrupt.sa_mask);
    ::sigaction(SIGALRM, &interrupt, &previous_);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarm, &previousMask_);
    // Aimed at this thread, so that no other takes the signal and leaves the wait unended.
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = ::gettid();
    armed_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    itimerspec when{};
    when.it_value.tv_sec = seconds.count();
    when.it_value.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count();
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
    // Again and again after that, for a signal that came between two tries.
    when.it_interval.tv_nsec = kAgainNanoseconds;
    if (armed_) armed_ = ::timer_settime(timer_, 0, &when, nullptr) == 0;
  }
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;
  ~WaitTimer() {
    if (armed_) ::timer_delete(timer_);
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  bool Armed() const { return armed_; }

 private:
  struct sigaction previous_{};
  sigset_t previousMask_{};
  timer_t timer_{};
  bool armed_ = false;
};

}  // namespace

bool LockWithinWait(const SystemHandle& folderLock, system_file::LockKind kind, FileFailure* failure) {
  if (system_file::TryLockFolder(folderLock, kind)) return true;
  if (errno != EWOULDBLOCK && errno != EINTR) return Fail(failure, errno);
  // A lock cannot wait a limited time by itself: the wait is a blocking one (in the kernel's
  // queue, woken as soon as the lock is free) that a timer ends.
  const auto deadline = std::chrono::steady_clock::now() + LockWait();
  const WaitTimer timer(LockWait());
  if (!timer.Armed()) return Fail(failure, errno);
  const int descriptor = static_cast<int>(folderLock.Value());
  struct flock lock = FolderLockByte(kind == system_file::LockKind::kShared ? F_RDLCK : F_WRLCK);
  for (;;) {
    if (::fcntl(descriptor, F_OFD_SETLKW, &lock) == 0) return true;
    if (errno != EINTR) return Fail(failure, errno);
    if (std::chrono::steady_clock::now() >= deadline) return Fail(failure, EWOULDBLOCK);
  }
}
