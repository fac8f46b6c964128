#pragma once
// Another program holding the lock of a folder: a child process that takes flock's exclusive
// lock on it and keeps it until this object goes. The constructor returns once the lock is held.

#include <sys/types.h>

#include <string>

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
