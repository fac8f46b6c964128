#pragma once
// The few calls on the system's files that the file layer stands on, one source file for each
// system (system_file_posix.cpp, system_file_windows.cpp); everything above them is shared.
// Paths are UTF-8 (Windows takes them as UTF-16). A call that fails sets errno, into which
// Windows' own error codes are translated, so that failures read the same on both.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

// Which file an open file is on its system: device and inode, or volume serial and file index.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool Known() const { return device != 0 || inode != 0; }
  bool operator==(const FileIdentity&) const = default;
};

// An open file or folder of the system, closed when it goes.
class SystemHandle {
 public:
  // A descriptor, or a Windows HANDLE: -1 stands for none on both.
  using Native = std::intptr_t;
  static constexpr Native kNone = -1;

  explicit SystemHandle(Native native = kNone) : native_(native) {}
  SystemHandle(SystemHandle&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
  SystemHandle& operator=(SystemHandle&& other) noexcept {
    if (this != &other) SystemHandle closed(std::exchange(native_, std::exchange(other.native_, kNone)));
    return *this;
  }
  SystemHandle(const SystemHandle&) = delete;
  SystemHandle& operator=(const SystemHandle&) = delete;
  ~SystemHandle();

  Native Value() const { return native_; }
  bool Open() const { return native_ != kNone; }

 private:
  Native native_;
};

namespace system_file {

enum class FileType { kRegular, kDirectory, kOther };

struct FileStatus {
  FileType type = FileType::kOther;
  std::int64_t size = 0;
  std::uint64_t links = 0;
  FileIdentity identity;
};

enum class OpenMode {
  kRead,
  kReadWrite,
  kCreateNew,         // readable and writable; never replaces an existing file
  kCreatePrivate,     // the same, for its maker alone (0600) until it is shared (ShareLike)
  kReadNotFollowing,  // a link at the name fails with ELOOP
};

struct OpenedFile {
  SystemHandle handle;
  FileStatus status;
};

// Whatever the name is (a pipe opens without waiting for its other end); the caller checks the
// type.
std::optional<OpenedFile> OpenFile(const std::string& path, OpenMode mode);
std::optional<FileStatus> StatusOf(const SystemHandle& file);
// Of the name itself: a link is not followed.
std::optional<FileStatus> StatusAt(const std::string& path);

// A folder opened once: its names are then looked up in it alone, whatever becomes of its path,
// and a link at a name is never followed (ELOOP), so that what a check found is what is acted on.
// Windows holds the folder so that it cannot be renamed or removed meanwhile, and joins the names
// to its path.
struct Folder {
  SystemHandle handle;
  std::string path;
};
std::optional<Folder> OpenFolder(const std::string& path);
std::optional<OpenedFile> OpenIn(const Folder& folder, const std::string& name, OpenMode mode);
std::optional<FileStatus> StatusIn(const Folder& folder, const std::string& name);
bool RemoveIn(const Folder& folder, const std::string& name);
// Over any file of the new name.
bool RenameIn(const Folder& folder, const std::string& from, const std::string& to);
bool FlushOpenedFolder(const Folder& folder);
// Gives a file made private beside another (a journal, a scratch file) at most that file's
// permissions, and when run as root its owner and group too; with none, the permissions a new
// file gets. Windows leaves a new file the permissions of its folder.
bool ShareLike(const SystemHandle& made, const SystemHandle* served);

// Reads until the span is full or the file ends: the count read.
std::optional<std::size_t> ReadAt(const SystemHandle& file, std::int64_t offset, std::span<std::uint8_t> bytes);
// The whole span, or false.
bool WriteAt(const SystemHandle& file, std::int64_t offset, std::span<const std::uint8_t> bytes);
bool Truncate(const SystemHandle& file, std::int64_t length);
// The written bytes and the length on the disk.
bool Flush(const SystemHandle& file);
bool Remove(const std::string& path);
// Over any file of the new name.
bool Rename(const std::string& from, const std::string& to);
// Whether a file this program holds open can be renamed over. POSIX lets it; Windows refuses it
// while any handle to the file is open (as it does on FAT, where no newer call helps), so a holder
// closes its own handle first, and the rename then fails, changing nothing, if another program
// opened the file meanwhile.
bool RenamesOverOpenFiles();

// The absolute path with every link resolved; ENOENT when nothing is at it, ENODEV when it names
// a device that lies in no folder (Windows' NUL or CON), which no folder lock may be taken for.
std::optional<std::string> RealPath(const std::string& path);
// The longest name in a folder, in bytes.
inline constexpr std::size_t kLongestName = 255;

// Whether a journal's owner is one whose journal is applied to the file (none when it is
// missing): the file's owner, the system's own (root, or Administrators and SYSTEM), or the
// running user.
bool OwnerTrusted(const SystemHandle& journal, const SystemHandle* file);

// A folder's lock is a lock on one byte of its lock file (folder_lock_file.h), the same on every
// system, so that a program of one system sees the lock of another on a shared folder. A writer
// makes the file, private, where it is missing; a reader only opens one that a writer made, and
// leaves `file` closed where there is none, so that a folder only read gets no new file.
enum class LockFileUse { kRead, kWrite };
struct FolderLockFile {
  SystemHandle folder;  // what the folder's names are flushed through, where the system has that
  SystemHandle file;
};
std::optional<FolderLockFile> OpenFolderLock(const std::string& folder, LockFileUse use);
// A reader's lock without its file: whether a writer has made the file since, which it then opens.
bool OpenMadeLockFile(FolderLockFile& lock, const std::string& folder);
// A new regular file of that name in the locked folder, opened relative to the folder itself
// where the system can (POSIX), never following a link at the name nor replacing anything there,
// readable and writable by its owner alone until GiveUsualMode.
std::optional<OpenedFile> CreatePrivateInFolder(const FolderLockFile& lock, const std::string& folder,
                                                const std::string& name);
// The mode a new file gets from the user's file creation mask (0666 less the umask); Windows has
// no modes.
bool GiveUsualMode(const SystemHandle& file);
bool FlushFolder(const FolderLockFile& lock);

enum class LockKind { kShared, kExclusive };
// Without waiting, on the lock file's handle: false with EWOULDBLOCK when another handle holds a
// lock that excludes it.
bool TryLockFolder(const SystemHandle& lockFile, LockKind kind);
void UnlockFolder(const SystemHandle& lockFile);

// A lock on the whole file for writing, of this handle alone (file_handle.h): false only when
// another handle holds one; a file system without locks keeps no program from its file.
bool LockFileForWriting(const SystemHandle& file);
bool LockedByAnotherHandle(const SystemHandle& file);

}  // namespace system_file
