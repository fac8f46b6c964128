#pragma once
// Another program holding the lock of a folder, exclusively, until this object goes: a child
// process on POSIX, whose lock is its own; on Windows a second handle of this process,
// whose LockFileEx lock excludes every other handle as another process's would. The constructor
// returns once the lock is held. The programs give up on it after the lock wait, which a test
// shortens meanwhile.

#include <memory>
#include <string>

#include "files/lock_wait.h"

class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& folder);
  ~HeldFolderLock();
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

 private:
  struct Holder;  // each system's own (held_folder_lock_*.cpp)
  std::unique_ptr<Holder> holder_;
};

// The lock wait of this process shortened for its lifetime.
class ShortLockWait {
 public:
  explicit ShortLockWait(std::chrono::milliseconds wait = std::chrono::milliseconds(50)) { SetLockWait(wait); }
  ~ShortLockWait() { SetLockWait(kDefaultLockWait); }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;
};
