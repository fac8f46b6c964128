#pragma once
// Another program holding the lock of a folder: a child process that takes flock's exclusive
// lock on it and keeps it until this object goes. The constructor returns once the lock is held.
// The programs give up on it after the lock wait, which a test shortens meanwhile.

#include <sys/types.h>

#include <string>

#include "screenfile/lock_wait.h"

class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& folder);
  ~HeldFolderLock();
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

 private:
  pid_t child_ = -1;
  int release_ = -1;  // closed to let the child go
};

// The lock wait of this process shortened for its lifetime.
class ShortLockWait {
 public:
  explicit ShortLockWait(std::chrono::milliseconds wait = std::chrono::milliseconds(50)) { SetLockWait(wait); }
  ~ShortLockWait() { SetLockWait(kDefaultLockWait); }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;
};
