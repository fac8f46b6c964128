#include "item_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/fatal_error.h"

namespace {

off_t RecordOffset(int index) { return static_cast<off_t>(index) * static_cast<off_t>(kItemRecordBytes); }

// The editor that Edit REF starts must not inherit the file. Opening a FIFO or a device must
// neither wait for a writer nor take a terminal as the controlling one: they are refused once
// open.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int kCreateFlags = O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL;
// Readable and writable by the user (and whom the umask allows).
constexpr mode_t kCreateMode = 0666;

bool IsRegularFile(int descriptor) {
  struct stat status{};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// The lock is an open file description lock (fcntl F_OFD_SETLK) on the whole file, not flock
// and not a classic fcntl record lock: on NFS it goes to the server as a POSIX lock, so that
// editors on other machines see it too (flock is only emulated there, and not at all with
// local_lock=flock); and unlike a classic fcntl lock it belongs to this handle alone, so no
// other open or close of the same file in this process drops it, and a second handle in the
// same process is refused like a second process. It is advisory: programs that do not ask for
// it are not stopped.
flock WholeFileLock(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// False when another handle holds a lock on the file. A file system that has no locks at all
// does not keep the editor from its file.
bool Lock(int descriptor) {
  flock lock = WholeFileLock(F_WRLCK);
  return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

bool WriteAt(int descriptor, const std::uint8_t* bytes, std::size_t count, off_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::pwrite(descriptor, bytes + done, count - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// 99 blank records, each write checked and the whole flushed, so that a full disk or a file
// size limit shows here and not on the first save.
bool WriteBlankRecords(int descriptor) {
  const std::vector<std::uint8_t> blank(kItemRecordBytes * kItemCount, 0);
  return WriteAt(descriptor, blank.data(), blank.size(), 0) && ::fdatasync(descriptor) == 0;
}

ItemFileOpening Opened(ItemFile file) {
  if (!Lock(file.Descriptor())) return {ItemFileStatus::kInUse, ItemFile(-1)};
  return {ItemFileStatus::kOpened, std::move(file)};
}

ItemFileOpening Unusable() { return {ItemFileStatus::kUnusable, ItemFile(-1)}; }

}  // namespace

ItemFile::ItemFile(ItemFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

ItemFile& ItemFile::operator=(ItemFile&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

ItemFile::~ItemFile() { Close(); }

void ItemFile::Close() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

ItemFileOpening TryOpenItemFile(const char* path) {
  const int existing = ::open(path, kOpenFlags);
  if (existing >= 0) {
    ItemFile file(existing);
    if (!IsRegularFile(existing)) return Unusable();
    ::fcntl(existing, F_SETFL, ::fcntl(existing, F_GETFL) & ~O_NONBLOCK);  // as a created file is
    return Opened(std::move(file));
  }
  const int created = ::open(path, kCreateFlags, kCreateMode);
  if (created < 0) return Unusable();
  // Locked before it is filled: an editor that opens it meanwhile finds it in use.
  ItemFileOpening opening = Opened(ItemFile(created));
  if (opening.status != ItemFileStatus::kOpened) return opening;
  if (!WriteBlankRecords(created)) {
    ::unlink(path);  // while still locked, so that no editor takes it up meanwhile
    return Unusable();
  }
  return opening;
}

std::optional<ItemFile> OpenItemFile() {
  ItemFileOpening opening = TryOpenItemFile(kItemFileName);
  if (opening.status == ItemFileStatus::kInUse) return std::nullopt;
  if (opening.status == ItemFileStatus::kUnusable) {
    PrepareErrorScreen();
    std::printf("\n\nERROR: unable to open item file\n");
    std::exit(1);
  }
  return std::move(opening.file);
}

bool ItemFileIsInUse(const char* path) {
  const ItemFile file(::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsOpen() || !IsRegularFile(file.Descriptor())) return false;
  flock lock = WholeFileLock(F_WRLCK);
  return ::fcntl(file.Descriptor(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void ReadItem(const ItemFile& file, int index, ItemRecord& anItem) {
  std::size_t done = 0;
  while (done < anItem.size()) {
    const ssize_t got = ::pread(file.Descriptor(), anItem.data() + done, anItem.size() - done,
                                RecordOffset(index) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  std::fill(anItem.begin() + static_cast<std::ptrdiff_t>(done), anItem.end(), 0);
}

// A write that stops part way (a full disk, a file size limit) or cannot be flushed is undone:
// the bytes it covered and the file's length are put back, so that a failed save leaves no
// half-new record.
bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem, Flush flush) {
  const int descriptor = file.Descriptor();
  const off_t offset = RecordOffset(index);
  struct stat status{};
  if (::fstat(descriptor, &status) != 0) return false;
  const auto covered = static_cast<std::size_t>(std::clamp<off_t>(status.st_size - offset, 0, kItemRecordBytes));
  ItemRecord old{};
  if (::pread(descriptor, old.data(), covered, offset) != static_cast<ssize_t>(covered)) return false;
  if (WriteAt(descriptor, anItem.data(), anItem.size(), offset) &&
      (flush == Flush::kNone || ::fdatasync(descriptor) == 0)) {
    return true;
  }
  WriteAt(descriptor, old.data(), covered, offset);
  if (status.st_size < offset + static_cast<off_t>(kItemRecordBytes)) {
    [[maybe_unused]] const int ignored = ::ftruncate(descriptor, status.st_size);
  }
  return false;
}

void CloseItemFile(ItemFile& file) { file.Close(); }
