/*
 * Owns one descriptor of a regular file and reads and writes it at explicit offsets. The three
 * openers differ only in their flags and meet in OpenRegular, which turns away everything but
 * regular files. Each change (create, write, truncate, flush, rename, remove) first asks the seam
 * and only then makes its system call; reads, lengths and locks go straight to the system.
 * Failures travel through errno, so no other call may come between a failing step and the place
 * where errno is picked up.
 */
#include "screenfile/file_handle.h"

#include "screenfile/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kClosed = -1;

std::nullopt_t Failed(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return std::nullopt;
}

// pwrite may take fewer bytes than asked, so the loop goes on behind what was written: of 100
// bytes with 60 taken, the next call puts 40 at offset + 60. After a failure the bytes already
// written stay in the file.
bool WriteAll(int descriptor, off_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // A write of nothing sets no errno and would repeat forever, so it counts as a full disk.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

// The most specific cause wins: the error number speaks only when neither a journal, a refusal nor
// a lock explains the failure.
std::string FileFailure::Reason() const {
  if (untrustedJournal) return "journal " + untrustedJournal->journal + " not used: " + untrustedJournal->why;
  if (!refusal.empty()) return refusal;
  if (InUse()) return "in use by another program";
  return error != 0 ? std::strerror(error) : "Not a regular file";
}

// ENOENT alone is not enough: a caller may create a missing file, which a refusal or an untrusted
// journal must prevent.
bool FileFailure::Missing() const { return error == ENOENT && !untrustedJournal && refusal.empty(); }

bool FileFailure::InUse() const { return error == EWOULDBLOCK; }

std::optional<FileHandle> FileHandle::OpenRegular(std::string path, int flags, FileFailure* failure) {
  if ((flags & O_CREAT) != 0 && !FileOperationAllowed({.kind = FileOperationKind::kCreate, .path = path})) {
    return Failed(failure, errno);
  }
  // Non-blocking so that opening a pipe does not wait for its other end; cleared once the file
  // is known to be regular. A terminal opened by name never becomes the controlling one.
  const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor == kClosed) return Failed(failure, errno);
  // From here the handle owns the descriptor, so each early return below closes it.
  FileHandle handle(descriptor, std::move(path));
  struct stat status{};
  if (::fstat(descriptor, &status) != 0) return Failed(failure, errno);
  // Error 0 is what Reason() words as "Not a regular file"; a directory has an error number of its
  // own.
  if (!S_ISREG(status.st_mode)) return Failed(failure, S_ISDIR(status.st_mode) ? EISDIR : 0);
  const int statusFlags = ::fcntl(descriptor, F_GETFL);
  if (statusFlags == -1 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) == -1) {
    return Failed(failure, errno);
  }
  return handle;
}

std::optional<FileHandle> FileHandle::OpenForReading(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), O_RDONLY, failure);
}

std::optional<FileHandle> FileHandle::OpenForReadingAndWriting(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), O_RDWR, failure);
}

// O_EXCL makes the open fail with EEXIST for anything at the name, even a dangling symbolic link.
std::optional<FileHandle> FileHandle::CreateNew(std::string_view path, FileFailure* failure) {
  return OpenRegular(std::string(path), O_RDWR | O_CREAT | O_EXCL, failure);
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, kClosed)), path_(std::move(other.path_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test, a move onto itself would close the descriptor and then keep its number.
  if (this != &other) {
    if (descriptor_ != kClosed) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, kClosed);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (descriptor_ != kClosed) ::close(descriptor_);
}

std::optional<off_t> FileHandle::Length(FileFailure* failure) const {
  struct stat status{};
  if (::fstat(descriptor_, &status) != 0) return Failed(failure, errno);
  return status.st_size;
}

std::optional<FileIdentity> FileHandle::Identity(FileFailure* failure) const {
  struct stat status{};
  if (::fstat(descriptor_, &status) != 0) return Failed(failure, errno);
  return FileIdentity{status.st_dev, status.st_ino};
}

// A count below the span's size means the end of the file: 8 bytes asked at offset 6 of a 10-byte
// file give 4, and an offset past the end gives 0.
std::optional<std::size_t> FileHandle::ReadAt(off_t offset, std::span<std::uint8_t> bytes, FileFailure* failure) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(descriptor_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(failure, errno);
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool FileHandle::WriteAt(off_t offset, std::span<const std::uint8_t> bytes, FileFailure* failure) const {
  const FileOperationOutcome outcome =
      BeforeFileOperation({.kind = FileOperationKind::kWrite, .path = path_, .offset = offset, .bytes = bytes});
  if (outcome.error == 0) return WriteAll(descriptor_, offset, bytes) || Fail(failure, errno);
  // An outcome with an error can still put its first bytes into the file, like a write cut short.
  // errno is set afterwards because WriteAll may change it.
  WriteAll(descriptor_, offset, bytes.first(std::min(outcome.written, bytes.size())));
  errno = outcome.error;
  return Fail(failure, errno);
}

bool FileHandle::TruncateTo(off_t length, FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kTruncate, .path = path_, .offset = length}) &&
          ::ftruncate(descriptor_, length) == 0) ||
         Fail(failure, errno);
}

bool FileHandle::Sync(FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kFlush, .path = path_}) && ::fdatasync(descriptor_) == 0) ||
         Fail(failure, errno);
}
namespace {

// Start and length stay 0, which covers the file to its end however far it grows.
flock WholeFileLock(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

// Only a conflicting lock is a failure; any other error, such as a file system without locks,
// passes as true, so true does not prove that a lock is held.
bool FileHandle::LockForWriting(FileFailure* failure) const {
  flock lock = WholeFileLock(F_WRLCK);
  return ::fcntl(descriptor_, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES) ||
         Fail(failure, EWOULDBLOCK);
}

// F_OFD_GETLK takes no lock: it overwrites the request with a conflicting one, or sets F_UNLCK
// when there is none. Locks taken through this same open file do not conflict, and a failed query
// gives false.
bool FileHandle::LockedElsewhere() const {
  flock lock = WholeFileLock(F_WRLCK);
  return ::fcntl(descriptor_, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool RenameFile(const std::string& from, const std::string& to, FileFailure* failure) {
  return (FileOperationAllowed({.kind = FileOperationKind::kRename, .path = from, .target = to}) &&
          ::rename(from.c_str(), to.c_str()) == 0) ||
         Fail(failure, errno);
}

bool RemoveFile(const std::string& path, FileFailure* failure) {
  return (FileOperationAllowed({.kind = FileOperationKind::kRemove, .path = path}) && ::unlink(path.c_str()) == 0) ||
         Fail(failure, errno);
}
