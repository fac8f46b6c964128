/*
 * Carries out the file and folder operations with POSIX calls on descriptors. Opening a folder
 * first and then naming files relative to its descriptor keeps later steps in that same folder
 * even if its path changes meanwhile. Opened files pass through one check that records their
 * status, which callers use to tell regular files from others. Failures come back as false or none
 * with the reason mostly in errno, so callers read it before making another call. The locks belong
 * to the open file description, not to the process, so two separate opens in one program exclude
 * each other too.
 */
#include "files/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "files/folder_lock_file.h"
#include "folder_lock_byte_posix.h"

namespace system_file {
namespace {

int DescriptorOf(const SystemHandle& handle) { return static_cast<int>(handle.Value()); }

FileStatus StatusFrom(const struct stat& status) {
  // A symbolic link seen by lstat or fstatat counts as kOther, as do pipes, sockets and devices.
  const FileType type = S_ISREG(status.st_mode)   ? FileType::kRegular
                        : S_ISDIR(status.st_mode) ? FileType::kDirectory
                                                  : FileType::kOther;
  return {type, status.st_size, status.st_nlink, {status.st_dev, status.st_ino}};
}

int FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kReadWrite: return O_RDWR;
    case OpenMode::kCreateNew:
    // O_EXCL makes an existing name fail with EEXIST, even a link that points nowhere, so a
    // creation never takes over what is already there.
    case OpenMode::kCreatePrivate: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case OpenMode::kReadNotFollowing: return O_RDONLY | O_NOFOLLOW;
  }
  return O_RDONLY;
}

// An open file description lock on the whole file.
struct flock WholeFileLock(short type) {
  // The zeroed start and length mean from the first byte to the end, however far the file grows;
  // l_pid must be zero too, or the F_OFD calls fail with EINVAL.
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// The system applies the mode only when the open creates a file, and takes the umask off it.
mode_t ModeOf(OpenMode mode) { return mode == OpenMode::kCreatePrivate ? 0600 : 0666; }

// A writer's lock needs the file open for writing, a reader's for reading.
std::optional<SystemHandle> OpenLockFileIn(const SystemHandle& folder, LockFileUse use) {
  const int flags = use == LockFileUse::kWrite ? O_RDWR | O_CREAT : O_RDONLY;
  // Without O_NONBLOCK, a pipe under the lock file's name would hold up a reader's open until a
  // writer came.
  SystemHandle file(::openat(DescriptorOf(folder), kFolderLockFileName,
                             flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600));
  if (!file.Open()) return std::nullopt;
  const std::optional<FileStatus> status = StatusOf(file);
  if (!status) return std::nullopt;
  if (status->type != FileType::kRegular) {
    // The status call succeeded, so errno holds nothing useful until it is set here.
    errno = EINVAL;
    return std::nullopt;
  }
  return file;
}

// What a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022 gives 0666 & ~022 = 0644.
  return 0666 & ~mask;
}

// Non-blocking so that opening a pipe does not wait for its other end; cleared once the file
// is known to be regular. A terminal opened by name never becomes the controlling one.
std::optional<OpenedFile> Opened(int descriptor) {
  // The handle owns the descriptor from here on, so each early return closes it. A failed open
  // arrives as -1 and leaves by the next line.
  SystemHandle handle(descriptor);
  if (!handle.Open()) return std::nullopt;
  const std::optional<FileStatus> status = StatusOf(handle);
  if (!status) return std::nullopt;
  if (status->type == FileType::kRegular) {
    const int flags = ::fcntl(DescriptorOf(handle), F_GETFL);
    if (flags == -1 || ::fcntl(DescriptorOf(handle), F_SETFL, flags & ~O_NONBLOCK) == -1) return std::nullopt;
  }
  return OpenedFile{std::move(handle), *status};
}

constexpr int kOpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace

std::optional<OpenedFile> OpenFile(const std::string& path, OpenMode mode) {
  return Opened(::open(path.c_str(), FlagsOf(mode) | kOpenFlags, ModeOf(mode)));
}

std::optional<Folder> OpenFolder(const std::string& path) {
  // O_NOFOLLOW concerns only the last part of the path; links in the folders above it are still
  // followed.
  SystemHandle handle(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!handle.Open()) return std::nullopt;
  return Folder{std::move(handle), path};
}

std::optional<OpenedFile> OpenIn(const Folder& folder, const std::string& name, OpenMode mode) {
  // O_NOFOLLOW is added for every mode here, while OpenFile follows a link for kRead and
  // kReadWrite.
  return Opened(
      ::openat(DescriptorOf(folder.handle), name.c_str(), FlagsOf(mode) | O_NOFOLLOW | kOpenFlags, ModeOf(mode)));
}

std::optional<FileStatus> StatusIn(const Folder& folder, const std::string& name) {
  struct stat status{};
  if (::fstatat(DescriptorOf(folder.handle), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return StatusFrom(status);
}

bool RemoveIn(const Folder& folder, const std::string& name) {
  // With flags of 0 a directory is not removed, and a link goes itself, not its target.
  return ::unlinkat(DescriptorOf(folder.handle), name.c_str(), 0) == 0;
}

bool RenameIn(const Folder& folder, const std::string& from, const std::string& to) {
  const int descriptor = DescriptorOf(folder.handle);
  return ::renameat(descriptor, from.c_str(), descriptor, to.c_str()) == 0;
}

// Syncing a file does not put its name on the disk: creations, removals and renames last through a
// power cut only once the folder itself is synced.
bool FlushOpenedFolder(const Folder& folder) { return ::fsync(DescriptorOf(folder.handle)) == 0; }

bool ShareLike(const SystemHandle& made, const SystemHandle* served) {
  struct stat status{};
  // With no file to copy from, the made file trades its private mode for that of any new file.
  if (served == nullptr) return ::fchmod(DescriptorOf(made), NewFileMode()) == 0;
  if (::fstat(DescriptorOf(*served), &status) != 0) return false;
  // Only root may give a file away, so other users keep their own ownership. The owner changes
  // before the mode widens, or a mode of 0660 would for a moment admit the wrong group.
  if (::geteuid() == 0 && ::fchown(DescriptorOf(made), status.st_uid, status.st_gid) != 0) return false;
  // Only read and write bits carry over: 0755 becomes 0644.
  return ::fchmod(DescriptorOf(made), status.st_mode & 0666) == 0;
}

std::optional<FileStatus> StatusOf(const SystemHandle& file) {
  struct stat status{};
  if (::fstat(DescriptorOf(file), &status) != 0) return std::nullopt;
  return StatusFrom(status);
}

std::optional<FileStatus> StatusAt(const std::string& path) {
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return StatusFrom(status);
}

std::optional<std::size_t> ReadAt(const SystemHandle& file, std::int64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(DescriptorOf(file), bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    // End of file is no error, just a short count: 10 bytes asked at offset 95 of a 100-byte file
    // read 5, then 0, and 5 is returned. WriteJournaled compares the count for that reason.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool WriteAt(const SystemHandle& file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(DescriptorOf(file), bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // A write of nothing sets no errno and would repeat forever, so it is reported as a full disk.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// A length beyond the present end grows the file with zero bytes.
bool Truncate(const SystemHandle& file, std::int64_t length) { return ::ftruncate(DescriptorOf(file), length) == 0; }

// fdatasync also writes the metadata needed to read the data back, such as a changed length, but
// may leave out the timestamps.
bool Flush(const SystemHandle& file) { return ::fdatasync(DescriptorOf(file)) == 0; }

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool RenamesOverOpenFiles() { return true; }

std::optional<std::string> RealPath(const std::string& path) {
  // Given a null buffer, realpath allocates the result with malloc, so it has to go back through
  // free.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// Root's files and the running user's pass, and those of the owner of file when one is given. If
// the journal's owner cannot be read the answer is no; if only the file's cannot, the first two
// still count.
bool OwnerTrusted(const SystemHandle& journal, const SystemHandle* file) {
  struct stat status{};
  if (::fstat(DescriptorOf(journal), &status) != 0) return false;
  struct stat fileStatus{};
  const bool fileOwner =
      file != nullptr && ::fstat(DescriptorOf(*file), &fileStatus) == 0 && fileStatus.st_uid == status.st_uid;
  return status.st_uid == 0 || status.st_uid == ::geteuid() || fileOwner;
}

std::optional<FolderLockFile> OpenFolderLock(const std::string& folder, LockFileUse use) {
  FolderLockFile lock{SystemHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), SystemHandle()};
  if (!lock.folder.Open()) return std::nullopt;
  std::optional<SystemHandle> file = OpenLockFileIn(lock.folder, use);
  // A reader may find no lock file yet: it gets the opened folder with file left closed, and
  // OpenMadeLockFile can fill that in later. A writer creates the file, so for it any failure is
  // final.
  if (file) {
    lock.file = std::move(*file);
  } else if (use == LockFileUse::kWrite || errno != ENOENT) {
    return std::nullopt;
  }
  return lock;
}

std::optional<OpenedFile> CreatePrivateInFolder(const FolderLockFile& lock, const std::string& /*folder*/,
                                                const std::string& name) {
  // Going by the lock's folder descriptor puts the file in the folder that was locked, even if
  // another now stands at its path.
  SystemHandle handle(::openat(DescriptorOf(lock.folder), name.c_str(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
  if (!handle.Open()) return std::nullopt;
  const std::optional<FileStatus> status = StatusOf(handle);
  if (!status) return std::nullopt;
  return OpenedFile{std::move(handle), *status};
}

bool GiveUsualMode(const SystemHandle& file) {
  // One thread: the mask is put back before anything else can create a file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::fchmod(DescriptorOf(file), 0666 & ~mask) == 0;
}

bool OpenMadeLockFile(FolderLockFile& lock, const std::string& /*folder*/) {
  // The new handle replaces lock.file only on success; a failure leaves lock as it was.
  std::optional<SystemHandle> file = OpenLockFileIn(lock.folder, LockFileUse::kRead);
  if (file) lock.file = std::move(*file);
  return file.has_value();
}

bool FlushFolder(const FolderLockFile& lock) { return ::fsync(DescriptorOf(lock.folder)) == 0; }

bool TryLockFolder(const SystemHandle& lockFile, LockKind kind) {
  struct flock lock = FolderLockByte(kind == LockKind::kShared ? F_RDLCK : F_WRLCK);
  if (::fcntl(DescriptorOf(lockFile), F_OFD_SETLK, &lock) == 0) return true;
  // Either code may mean that another holds the lock. LockWithinWait knows only EWOULDBLOCK as the
  // sign to wait, so both become that one.
  if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
  return false;
}

void UnlockFolder(const SystemHandle& lockFile) {
  struct flock lock = FolderLockByte(F_UNLCK);
  ::fcntl(DescriptorOf(lockFile), F_OFD_SETLK, &lock);
}

bool LockFileForWriting(const SystemHandle& file) {
  struct flock lock = WholeFileLock(F_WRLCK);
  // Only a conflicting lock counts as failure: EAGAIN or EACCES gives false, while another error,
  // such as ENOLCK, gives true.
  return ::fcntl(DescriptorOf(file), F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

bool LockedByAnotherHandle(const SystemHandle& file) {
  struct flock lock = WholeFileLock(F_WRLCK);
  // The kernel overwrites lock with one that conflicts, or sets its type to F_UNLCK when none
  // does. Locks taken through this same open description never conflict, and a failed query
  // answers false.
  return ::fcntl(DescriptorOf(file), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace system_file

SystemHandle::~SystemHandle() {
  // Closing the last descriptor of an open file description also releases the locks taken through
  // it, so a folder lock ends with its handle.
  if (Open()) ::close(static_cast<int>(native_));
}
