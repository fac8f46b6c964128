#include "item_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "window/fatal_error.h"

namespace {

off_t RecordOffset(int index) { return static_cast<off_t>(index) * static_cast<off_t>(kItemRecordBytes); }

// The editor that Edit REF starts must not inherit the file.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC;
// Readable and writable by the user (and whom the umask allows).
constexpr mode_t kCreateMode = 0666;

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

std::optional<ItemFile> TryOpenItemFile(const char* path) {
  const int existing = ::open(path, kOpenFlags);
  if (existing >= 0) return ItemFile(existing);
  const int created = ::open(path, kOpenFlags | O_CREAT | O_EXCL, kCreateMode);
  if (created < 0) return std::nullopt;
  ItemFile file(created);
  const ItemRecord blank{};
  for (int index = 0; index < kItemCount; ++index) WriteItem(file, index, blank);
  return file;
}

ItemFile OpenItemFile() {
  std::optional<ItemFile> file = TryOpenItemFile(kItemFileName);
  if (!file) {
    PrepareErrorScreen();
    std::printf("\n\nERROR: unable to open item file\n");
    std::exit(1);
  }
  return std::move(*file);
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

bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem) {
  std::size_t done = 0;
  while (done < anItem.size()) {
    const ssize_t put = ::pwrite(file.Descriptor(), anItem.data() + done, anItem.size() - done,
                                 RecordOffset(index) + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

void CloseItemFile(ItemFile& file) { file.Close(); }
