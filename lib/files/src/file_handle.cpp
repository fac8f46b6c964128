/*
 * Opens, reads, changes, renames and removes files by pairing the observer's seam with the system
 * calls. Every opening ends in OpenRegular, which yields a handle only for a regular file and
 * keeps the path beside it, since later writes, truncations and flushes name that path to the
 * observer. Creations and changes ask the seam first and reach the system only if allowed, except
 * that a refused write may still put down its first bytes. Both a refusal and a system error
 * arrive through errno, so one failure path serves both.
 */
#include "files/file_handle.h"

#include "files/file_operations.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

using system_file::FileType;
using system_file::OpenMode;

// Returns nullopt so that a caller with any optional result can record the error and leave in one
// statement; a null failure just drops the number.
std::nullopt_t Failed(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return std::nullopt;
}

}  // namespace

// With a folder, only name is looked up, inside that folder, and path serves for the observer and
// later messages; without one, path itself is opened.
std::optional<FileHandle> FileHandle::OpenRegular(std::string path, OpenMode mode, FileFailure* failure,
                                                  const system_file::Folder* folder, const std::string& name) {
  const bool creates = mode == OpenMode::kCreateNew || mode == OpenMode::kCreatePrivate;
  // Asked before the system call, so a refused creation leaves no file behind. Plain openings
  // change nothing and are not announced.
  if (creates && !FileOperationAllowed({.kind = FileOperationKind::kCreate, .path = path})) {
    return Failed(failure, errno);
  }
  std::optional<system_file::OpenedFile> opened =
      folder != nullptr ? system_file::OpenIn(*folder, name, mode) : system_file::OpenFile(path, mode);
  if (!opened) return Failed(failure, errno);
  if (opened->status.type != FileType::kRegular) {
    // Anything neither regular nor a directory, such as a pipe, gets error 0, which
    // FileFailure::Reason words as "Not a regular file". The handle just opened closes on this
    // return.
    return Failed(failure, opened->status.type == FileType::kDirectory ? EISDIR : 0);
  }
  return FileHandle(std::move(opened->handle), std::move(path));
}

std::optional<FileHandle> FileHandle::OpenForReading(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), OpenMode::kRead, failure);
}

std::optional<FileHandle> FileHandle::OpenForReadingAndWriting(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), OpenMode::kReadWrite, failure);
}

std::optional<FileHandle> FileHandle::CreateNew(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), OpenMode::kCreateNew, failure);
}

std::optional<FileHandle> FileHandle::OpenIn(const system_file::Folder& folder, const std::string& name, OpenMode mode,
                                             std::string path, FileFailure* failure) {
  return OpenRegular(std::move(path), mode, failure, &folder, name);
}

std::optional<system_file::FileStatus> FileHandle::Status(FileFailure* failure) const {
  const std::optional<system_file::FileStatus> status = system_file::StatusOf(handle_);
  if (!status) return Failed(failure, errno);
  return status;
}

bool FileHandle::ShareLike(const FileHandle* served, FileFailure* failure) const {
  return system_file::ShareLike(handle_, served != nullptr ? &served->handle_ : nullptr) || Fail(failure, errno);
}

bool FileHandle::TrustsJournalOf(const SystemHandle& journal) const {
  return system_file::OwnerTrusted(journal, &handle_);
}

std::optional<std::int64_t> FileHandle::Length(FileFailure* failure) const {
  const std::optional<system_file::FileStatus> status = system_file::StatusOf(handle_);
  if (!status) return Failed(failure, errno);
  return status->size;
}

std::optional<FileIdentity> FileHandle::Identity(FileFailure* failure) const {
  const std::optional<system_file::FileStatus> status = system_file::StatusOf(handle_);
  if (!status) return Failed(failure, errno);
  return status->identity;
}

// Reaching the end of the file is no failure: the count is then smaller than the span, and the
// caller must compare the two.
std::optional<std::size_t> FileHandle::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes,
                                              FileFailure* failure) const {
  const std::optional<std::size_t> got = system_file::ReadAt(handle_, offset, bytes);
  if (!got) return Failed(failure, errno);
  return got;
}

bool FileHandle::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes, FileFailure* failure) const {
  const FileOperationOutcome outcome =
      BeforeFileOperation({.kind = FileOperationKind::kWrite, .path = path_, .offset = offset, .bytes = bytes});
  if (outcome.error == 0) return system_file::WriteAt(handle_, offset, bytes) || Fail(failure, errno);
  // Imitates a short write: with 12 bytes given and written = 5, the first 5 reach the file and
  // the call still fails. The min keeps first() within the span when the observer names more bytes
  // than there are. The planned error goes into errno only afterwards, because this write may set
  // errno itself.
  system_file::WriteAt(handle_, offset, bytes.first(std::min(outcome.written, bytes.size())));
  errno = outcome.error;
  return Fail(failure, errno);
}

// A refusal stops the && before the system call with errno already set, so Fail reads the right
// cause either way.
bool FileHandle::TruncateTo(std::int64_t length, FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kTruncate, .path = path_, .offset = length}) &&
          system_file::Truncate(handle_, length)) ||
         Fail(failure, errno);
}

bool FileHandle::Sync(FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kFlush, .path = path_}) && system_file::Flush(handle_)) ||
         Fail(failure, errno);
}

bool FileHandle::GiveUsualMode(FileFailure* failure) const {
  return system_file::GiveUsualMode(handle_) || Fail(failure, errno);
}

// The system call returns false only when another handle holds the lock, so the error is fixed at
// EWOULDBLOCK, which FileFailure::InUse recognises, rather than taken from errno.
bool FileHandle::LockForWriting(FileFailure* failure) const {
  return system_file::LockFileForWriting(handle_) || Fail(failure, EWOULDBLOCK);
}

bool FileHandle::LockedElsewhere() const { return system_file::LockedByAnotherHandle(handle_); }

bool RenameFile(const std::string& from, const std::string& to, FileFailure* failure) {
  return (FileOperationAllowed({.kind = FileOperationKind::kRename, .path = from, .target = to}) &&
          system_file::Rename(from, to)) ||
         Fail(failure, errno);
}

bool RemoveFile(const std::string& path, FileFailure* failure) {
  return (FileOperationAllowed({.kind = FileOperationKind::kRemove, .path = path}) && system_file::Remove(path)) ||
         Fail(failure, errno);
}
