/*
 * Takes a folder's exclusive lock and, through the same opened folder, creates private files and
 * flushes the folder. Take comes first: it hands out an object only once the lock is held, and the
 * other two methods work on what that object keeps, putting their operation to
 * FileOperationAllowed before the system call.
 */
#include "files/folder_lock.h"

#include "files/file_operations.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "files/lock_wait.h"
#include "util/utf8_path.h"

std::optional<FolderLock> FolderLock::Take(const std::string& folder, FileFailure* failure) {
  std::optional<system_file::FolderLockFile> lock =
      system_file::OpenFolderLock(folder, system_file::LockFileUse::kWrite);
  if (!lock) {
    Fail(failure, errno);
    // The lock file goes where the journal goes: a folder that cannot take it cannot take either,
    // and is the cause.
    if (failure) {
      failure->journal = true;
      failure->folder = folder;
    }
    return std::nullopt;
  }
  // When the wait ends without the lock, leaving here destroys lock and with it the handles opened
  // above.
  if (!LockWithinWait(lock->file, system_file::LockKind::kExclusive, failure)) return std::nullopt;
  return FolderLock(std::move(*lock), folder);
}

std::optional<FileHandle> FolderLock::CreatePrivate(const std::string& path, FileFailure* failure) const {
  const auto failed = [&] {
    Fail(failure, errno);
    return std::nullopt;
  };
  if (!FileOperationAllowed({.kind = FileOperationKind::kCreate, .path = path})) return failed();
  // Only the last part of path counts, so the file lands in the locked folder whatever folder path
  // names: a/b.txt gives b.txt.
  std::optional<system_file::OpenedFile> created =
      system_file::CreatePrivateInFolder(lock_, folder_, Utf8OfPath(PathOfUtf8(path).filename()));
  if (!created) return failed();
  return FileHandle(std::move(created->handle), path);
}

bool FolderLock::Sync(FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kFolderFlush, .path = folder_}) &&
          system_file::FlushFolder(lock_)) ||
         Fail(failure, errno);
}
