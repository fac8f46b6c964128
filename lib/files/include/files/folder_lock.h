#pragma once
// The lock on the folder of a screen file, held while a write or a recovery runs there, so that
// a journal found under it is never one that another program is still writing by. It is taken on
// the folder's lock file (folder_lock_file.h), which the first writer makes.

#include <optional>
#include <string>
#include <utility>

#include "files/file_handle.h"
#include "files/system_file.h"

class FolderLock {
 public:
  // Waits for the lock, a bounded time (lock_wait.h); none when the folder cannot be opened or
  // another program kept the lock.
  static std::optional<FolderLock> Take(const std::string& folder, FileFailure* failure);

  FolderLock(FolderLock&& other) noexcept = default;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() = default;

  // Puts the folder's entries (a new or removed name) on the disk, through the seam of
  // file_operations.h.
  bool Sync(FileFailure* failure = nullptr) const;
  // A new regular file at path, a name in this folder: created relative to the folder that was
  // locked (where the system allows), so that a folder swapped since gets nothing, never through
  // a link, never over anything at the name, through the seam of file_operations.h, and readable
  // by its owner alone until it is given its usual mode.
  std::optional<FileHandle> CreatePrivate(const std::string& path, FileFailure* failure) const;

 private:
  FolderLock(system_file::FolderLockFile lock, std::string folder)
      : lock_(std::move(lock)), folder_(std::move(folder)) {}
  system_file::FolderLockFile lock_;
  std::string folder_;
};
