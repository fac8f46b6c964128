/*
 * Loads an item file into memory as a fixed number of records plus the bytes after them, and
 * writes changed records back. Both readers share ImageOf, one for a file opened by name, the
 * other for a handle already held. WriteChangedItems compares two images and leaves the saving to
 * WriteItems; it looks at the records only, so a difference in beyond is not written.
 */
#include "item_file_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screenfile/screen_file.h"

namespace {

template <typename File>
std::optional<ItemFileImage> ImageOf(const File& file, FileFailure* failure) {
  const std::optional<std::int64_t> length = file.Length(failure);
  if (!length) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*length));
  const std::optional<std::size_t> read = file.ReadAt(0, bytes, failure);
  if (!read) return std::nullopt;
  // A read may return fewer bytes than the length told; the rest must not count as file content.
  bytes.resize(*read);
  ItemFileImage image;
  image.fileLength = *length;
  std::size_t at = 0;
  for (ItemRecord& record : image.records) {
    // The inner min keeps the unsigned subtraction from wrapping once at is past the end. With 300
    // bytes, the first record takes 204, the second 96 and the others none, which leaves them
    // zero.
    const std::size_t count = std::min(kItemRecordBytes, bytes.size() - std::min(at, bytes.size()));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, bytes.size())), count, record.begin());
    at += kItemRecordBytes;
  }
  if (bytes.size() > at) image.beyond.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return image;
}

}  // namespace

// Writes out every record, so the image of a short file comes out at full length, whatever
// fileLength says.
std::vector<std::uint8_t> ItemFileImage::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * kItemRecordBytes + beyond.size());
  for (const ItemRecord& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.insert(bytes.end(), beyond.begin(), beyond.end());
  return bytes;
}

std::optional<ItemFileImage> ReadItemFileImage(const std::string& path, FileFailure* failure) {
  const std::optional<ReadableScreenFile> file = OpenScreenFile(path, failure);
  if (!file) return std::nullopt;
  return ImageOf(*file, failure);
}

std::optional<ItemFileImage> ReadItemFileImage(const FileHandle& file, FileFailure* failure) {
  return ImageOf(file, failure);
}

// Both images must hold equally many records, as they are compared index by index.
bool WriteChangedItems(const ItemFile& file, const ItemFileImage& before, const ItemFileImage& next,
                       FileFailure* failure) {
  const auto differs = [&](std::size_t i) { return before.records[i] != next.records[i]; };
  std::size_t first = 0;
  while (first < next.records.size() && !differs(first)) ++first;
  if (first == next.records.size()) return true;
  // Needs no bound: a differing record is known to exist, so the search stops at first at the
  // latest.
  std::size_t last = next.records.size() - 1;
  while (!differs(last)) --last;
  std::vector<std::uint8_t> bytes;
  bytes.reserve((last - first + 1) * kItemRecordBytes);
  // Unchanged records in between go along: when indexes 3 and 7 differ, 3 to 7 are written, 5 x
  // 204 = 1020 bytes.
  for (std::size_t i = first; i <= last; ++i) bytes.insert(bytes.end(), next.records[i].begin(), next.records[i].end());
  return WriteItems(file, static_cast<int>(first), bytes, failure);
}
