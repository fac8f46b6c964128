#include "files/system_file.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/folder_lock_file.h"
#include "wide_path_windows.h"
#include "windows_error.h"

namespace system_file {
namespace {

// As POSIX lets a file be renamed or removed while it is open, so do the handles here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The item file's lock stands on the folder lock's byte too, which keeps no other handle from the
// file's bytes.
constexpr auto kLockByte = static_cast<std::uint64_t>(kFolderLockByte);
// The longest path of the wide calls, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;
// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

HANDLE HandleOf(const SystemHandle& handle) { return std::bit_cast<HANDLE>(handle.Value()); }

// INVALID_HANDLE_VALUE is -1, SystemHandle's none.
SystemHandle Owned(HANDLE handle) { return SystemHandle(std::bit_cast<SystemHandle::Native>(handle)); }

std::optional<SystemHandle> Create(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
  SystemHandle handle =
      Owned(CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
  if (!handle.Open()) {
    FailedWithLastError();
    return std::nullopt;
  }
  return handle;
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const SystemHandle& file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(HandleOf(file), &information)) {
    FailedWithLastError();
    return std::nullopt;
  }
  return information;
}

FileStatus StatusFrom(const BY_HANDLE_FILE_INFORMATION& information) {
  const FileType type =
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileType::kDirectory : FileType::kRegular;
  return {
      type,
      static_cast<std::int64_t>(std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow),
      information.nNumberOfLinks,
      {information.dwVolumeSerialNumber, std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow}};
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A security descriptor that LocalFree releases.
using SecurityDescriptor = std::unique_ptr<void, decltype(&LocalFree)>;

// The owner of the open file, which lives as long as the descriptor.
PSID OwnerOf(HANDLE file, SecurityDescriptor& descriptor) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR raw = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &raw) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  descriptor.reset(raw);
  return owner;
}

bool IsRunningUser(PSID sid) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
  const SystemHandle token = Owned(raw);
  DWORD size = 0;
  GetTokenInformation(raw, TokenUser, nullptr, 0, &size);
  std::vector<std::uint8_t> user(size);
  return size != 0 && GetTokenInformation(raw, TokenUser, user.data(), size, &size) &&
         EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
}

bool OwnsFile(PSID sid, const SystemHandle* file) {
  SecurityDescriptor descriptor(nullptr, &LocalFree);
  const PSID owner = file != nullptr ? OwnerOf(HandleOf(*file), descriptor) : nullptr;
  return owner != nullptr && EqualSid(sid, owner);
}

std::string NameIn(const Folder& folder, const std::string& name) { return folder.path + "\\" + name; }

bool Lock(const SystemHandle& handle, DWORD flags) {
  OVERLAPPED at = At(kLockByte);
  if (LockFileEx(HandleOf(handle), flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
  // Another handle's lock on the byte: the lock is to be waited for.
  if (GetLastError() == ERROR_LOCK_VIOLATION) {
    errno = EWOULDBLOCK;
    return false;
  }
  return FailedWithLastError();
}

void Unlock(const SystemHandle& handle) {
  OVERLAPPED at = At(kLockByte);
  UnlockFileEx(HandleOf(handle), 0, 1, 0, &at);
}

std::optional<OpenedFile> Open(const std::string& path, OpenMode mode, bool following) {
  const bool creates = mode == OpenMode::kCreateNew || mode == OpenMode::kCreatePrivate;
  const bool writes = mode == OpenMode::kReadWrite || creates;
  const DWORD access = writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  const DWORD disposition = creates ? CREATE_NEW : OPEN_EXISTING;
  // A folder opens too, so that it is told from a missing file as POSIX tells it.
  DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
  if (!following) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  std::optional<SystemHandle> handle = Create(path, access, disposition, flags);
  if (!handle) {
    if (errno == EACCES && writes && IsFolder(path)) errno = EISDIR;
    return std::nullopt;
  }
  if (GetFileType(HandleOf(*handle)) != FILE_TYPE_DISK) return OpenedFile{std::move(*handle), {}};
  const std::optional<BY_HANDLE_FILE_INFORMATION> information = InformationOf(*handle);
  if (!information) return std::nullopt;
  // A symbolic link or a junction: checked on the handle, so that nothing comes between.
  if (!following && (information->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    errno = ELOOP;
    return std::nullopt;
  }
  return OpenedFile{std::move(*handle), StatusFrom(*information)};
}

}  // namespace

std::optional<OpenedFile> OpenFile(const std::string& path, OpenMode mode) {
  return Open(path, mode, mode != OpenMode::kReadNotFollowing);
}

std::optional<Folder> OpenFolder(const std::string& path) {
  // Shared for reading and writing, never for removal: the folder keeps its name while held.
  SystemHandle handle = Owned(CreateFileW(WidePath(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle.Open()) {
    FailedWithLastError();
    return std::nullopt;
  }
  const std::optional<BY_HANDLE_FILE_INFORMATION> information = InformationOf(handle);
  if (!information) return std::nullopt;
  if ((information->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    errno = ELOOP;
    return std::nullopt;
  }
  if ((information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    errno = ENOTDIR;
    return std::nullopt;
  }
  return Folder{std::move(handle), path};
}

std::optional<OpenedFile> OpenIn(const Folder& folder, const std::string& name, OpenMode mode) {
  return Open(NameIn(folder, name), mode, false);
}

std::optional<FileStatus> StatusIn(const Folder& folder, const std::string& name) {
  return StatusAt(NameIn(folder, name));
}

bool RemoveIn(const Folder& folder, const std::string& name) { return Remove(NameIn(folder, name)); }

bool RenameIn(const Folder& folder, const std::string& from, const std::string& to) {
  return Rename(NameIn(folder, from), NameIn(folder, to));
}

// As FlushFolder: NTFS keeps its own journal of a folder's names.
bool FlushOpenedFolder(const Folder& /*folder*/) { return true; }

bool ShareLike(const SystemHandle& /*made*/, const SystemHandle* /*served*/) { return true; }

std::optional<FileStatus> StatusOf(const SystemHandle& file) {
  if (GetFileType(HandleOf(file)) != FILE_TYPE_DISK) return FileStatus{};
  const std::optional<BY_HANDLE_FILE_INFORMATION> information = InformationOf(file);
  if (!information) return std::nullopt;
  return StatusFrom(*information);
}

std::optional<FileStatus> StatusAt(const std::string& path) {
  const std::optional<SystemHandle> handle =
      Create(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!handle) return std::nullopt;
  return StatusOf(*handle);
}

std::optional<std::size_t> ReadAt(const SystemHandle& file, std::int64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(static_cast<std::uint64_t>(offset) + done);
    DWORD got = 0;
    const auto count = static_cast<DWORD>(std::min(bytes.size() - done, kMostAtOnce));
    if (!ReadFile(HandleOf(file), bytes.data() + done, count, &got, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      FailedWithLastError();
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool WriteAt(const SystemHandle& file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(static_cast<std::uint64_t>(offset) + done);
    DWORD put = 0;
    const auto count = static_cast<DWORD>(std::min(bytes.size() - done, kMostAtOnce));
    if (!WriteFile(HandleOf(file), bytes.data() + done, count, &put, &at)) return FailedWithLastError();
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += put;
  }
  return true;
}

bool Truncate(const SystemHandle& file, std::int64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(HandleOf(file), FileEndOfFileInfo, &end, sizeof end) || FailedWithLastError();
}

bool Flush(const SystemHandle& file) { return FlushFileBuffers(HandleOf(file)) || FailedWithLastError(); }

bool Remove(const std::string& path) { return DeleteFileW(WidePath(path).c_str()) || FailedWithLastError(); }

bool Rename(const std::string& from, const std::string& to) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         FailedWithLastError();
}

bool RenamesOverOpenFiles() { return false; }

std::optional<std::string> RealPath(const std::string& path) {
  const std::optional<SystemHandle> handle =
      Create(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (!handle) return std::nullopt;
  if (GetFileType(HandleOf(*handle)) != FILE_TYPE_DISK) {
    errno = ENODEV;
    return std::nullopt;
  }
  std::wstring real(kLongestPath, L'\0');
  DWORD length =
      GetFinalPathNameByHandleW(HandleOf(*handle), real.data(), kLongestPath, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // Wine cannot name a handle whose path is longer than MAX_PATH: the path made whole stands in,
  // with its links unresolved.
  if (length == 0 && GetLastError() == ERROR_MORE_DATA) {
    length = GetFullPathNameW(WidePath(path).c_str(), kLongestPath, real.data(), nullptr);
  }
  if (length == 0 || length >= kLongestPath) {
    FailedWithLastError();
    return std::nullopt;
  }
  real.resize(length);
  return Utf8Path(real);
}

bool OwnerTrusted(const SystemHandle& journal, const SystemHandle* file) {
  SecurityDescriptor descriptor(nullptr, &LocalFree);
  const PSID owner = OwnerOf(HandleOf(journal), descriptor);
  if (owner == nullptr) return false;
  // The system's own, as root's on POSIX: an administrator's files are often the group's.
  return IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid) ||
         IsRunningUser(owner) || OwnsFile(owner, file);
}

std::optional<FolderLockFile> OpenFolderLock(const std::string& folder, LockFileUse use) {
  FolderLockFile lock;
  if (use == LockFileUse::kRead) {
    if (!OpenMadeLockFile(lock, folder) && errno != ENOENT) return std::nullopt;
    return lock;
  }
  // Hidden: it is ours, not the user's.
  std::optional<SystemHandle> file = Create(folder + "\\" + kFolderLockFileName, GENERIC_READ | GENERIC_WRITE,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!file) return std::nullopt;
  lock.file = std::move(*file);
  return lock;
}

// A shared lock needs no more than reading.
bool OpenMadeLockFile(FolderLockFile& lock, const std::string& folder) {
  std::optional<SystemHandle> file = Create(folder + "\\" + kFolderLockFileName, GENERIC_READ, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!file) return false;
  lock.file = std::move(*file);
  return true;
}

// Windows opens no file relative to a folder's handle, and keeps no modes: the new file is
// made by its path, as any other, and only the owner's programs hold it while it is being written.
std::optional<OpenedFile> CreatePrivateInFolder(const FolderLockFile& /*lock*/, const std::string& folder,
                                                const std::string& name) {
  return OpenFile(folder + "\\" + name, OpenMode::kCreateNew);
}

bool GiveUsualMode(const SystemHandle& /*file*/) { return true; }

// Windows has no flush of a folder's names: NTFS keeps its own journal of them. The step stays,
// so that the seam sees every write in the same order on every system.
bool FlushFolder(const FolderLockFile& /*lock*/) { return true; }

bool TryLockFolder(const SystemHandle& lockFile, LockKind kind) {
  return Lock(lockFile, kind == LockKind::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
}

void UnlockFolder(const SystemHandle& lockFile) { Unlock(lockFile); }

bool LockFileForWriting(const SystemHandle& file) {
  return Lock(file, LOCKFILE_EXCLUSIVE_LOCK) || errno != EWOULDBLOCK;
}

// A shared lock is refused only while another handle holds the exclusive one.
bool LockedByAnotherHandle(const SystemHandle& file) {
  if (Lock(file, 0)) {
    Unlock(file);
    return false;
  }
  return errno == EWOULDBLOCK;
}

}  // namespace system_file

SystemHandle::~SystemHandle() {
  if (Open()) CloseHandle(std::bit_cast<HANDLE>(native_));
}
