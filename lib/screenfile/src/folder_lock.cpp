/*
 * Locks a folder through a descriptor opened on the folder itself. The lock lasts as long as that
 * descriptor, which moves along with the object, so destroying the last owner gives it up.
 */
#include "screenfile/folder_lock.h"

#include "screenfile/file_operations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "screenfile/lock_wait.h"

namespace {

constexpr int kClosed = -1;

}  // namespace

std::optional<FolderLock> FolderLock::Take(const std::string& folder, FileFailure* failure) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor == kClosed) {
    Fail(failure, errno);
    return std::nullopt;
  }
  FolderLock lock(descriptor, folder);
  // When the lock is not had, the local object closes the descriptor on return.
  if (!LockWithinWait(descriptor, LOCK_EX, failure)) return std::nullopt;
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, kClosed)), folder_(std::move(other.folder_)) {}

FolderLock::~FolderLock() {
  if (descriptor_ != kClosed) ::close(descriptor_);
}

// Flushes the folder's entries, so that a file created, renamed or removed in it stays so after a
// crash.
bool FolderLock::Sync(FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kFolderFlush, .path = folder_}) &&
          ::fsync(descriptor_) == 0) ||
         Fail(failure, errno);
}
