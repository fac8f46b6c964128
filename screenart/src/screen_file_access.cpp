#include "screen_file_access.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "file_handle.h"
#include "transfer.h"

namespace {

// Names are used as they stand: an absolute path never looks like a drive letter to the
// transfer's name translation.
std::string PlainPath(const std::string& file) { return std::filesystem::absolute(file).string(); }

FileHandle OpenOrThrow(const std::string& file) {
  std::optional<FileHandle> handle = FileHandle::OpenForReading(PlainPath(file));
  if (!handle) throw ScreenFileError(file + ": cannot open it as a screen file");
  return std::move(*handle);
}

// A scratch screen file of one record, removed when it goes.
class OneRecordFile {
 public:
  explicit OneRecordFile(const ScreenRecordBytes& record) {
    std::string pattern = (std::filesystem::temp_directory_path() / "screenart-XXXXXX").string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) throw ScreenFileError("cannot make a scratch file in " + std::filesystem::temp_directory_path().string());
    path_ = pattern;
    const bool written = ::write(descriptor, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(descriptor);
    if (!written) throw ScreenFileError("cannot write a scratch file in " + std::filesystem::temp_directory_path().string());
  }
  OneRecordFile(const OneRecordFile&) = delete;
  OneRecordFile& operator=(const OneRecordFile&) = delete;
  ~OneRecordFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::int16_t CountScreenEntries(const std::string& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return 0;
  const std::optional<off_t> length = OpenOrThrow(file).Length();
  if (!length) throw ScreenFileError(file + ": cannot read it");
  return EntryCountOf(*length);
}

std::optional<ScreenRecordBytes> ReadScreenEntry(const std::string& file, std::int16_t entry) {
  if (entry < 1 || entry > CountScreenEntries(file)) return std::nullopt;
  ScreenRecordBytes record{};
  const std::optional<std::size_t> read = OpenOrThrow(file).ReadAt(EntryOffset(entry), record);
  if (!read || *read != record.size()) throw ScreenFileError(file + ": cannot read entry " + std::to_string(entry));
  return record;
}

void WriteScreenEntry(const std::string& file, std::int16_t entry, const ScreenRecordBytes& record) {
  const OneRecordFile source(record);
  const std::optional<std::string_view> failure = CopyScreenEntry(source.Path(), 1, PlainPath(file), entry);
  if (!failure) return;
  std::string message(*failure);
  std::ranges::transform(message, message.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  throw ScreenFileError(file + ": " + message);
}
