#pragma once
// The open file description lock on a folder lock's byte, the one that Windows locks (LockFileEx)
// on the same file, so that a program of either system on a shared folder sees the other's lock:
// wine and Samba pass such locks on.

#include <fcntl.h>
#include <unistd.h>

#include "files/folder_lock_file.h"

inline struct flock FolderLockByte(short type) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kFolderLockByte;
  lock.l_len = 1;
  return lock;
}
