#include "item_file_image.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "screenfile/folder_lock.h"
#include "screenfile/screen_file.h"
#include "screenfile/system_file.h"

namespace {

constexpr const char* kNewSuffix = "-new";

// A name the folder does not take (read-only, full) is the folder's failure.
bool WriteNewFile(const std::string& name, const std::string& folder, const std::vector<std::uint8_t>& bytes,
                  FileFailure* failure) {
  std::optional<FileHandle> file = FileHandle::CreateNew(name, failure);
  if (!file && failure) failure->folder = folder;
  return file && file->WriteAt(0, bytes, failure) && file->Sync(failure);
}

}  // namespace

std::vector<std::uint8_t> ItemFileImage::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * kItemRecordBytes + beyond.size());
  for (const ItemRecord& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.insert(bytes.end(), beyond.begin(), beyond.end());
  return bytes;
}

std::optional<ItemFileImage> ReadItemFileImage(const std::string& path, FileFailure* failure) {
  // A save that a crash cut short is rolled back first, as every opening of the file does.
  const std::optional<ReadableScreenFile> file = OpenScreenFile(path, failure);
  if (!file) return std::nullopt;
  const std::optional<off_t> length = file->Length(failure);
  if (!length) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*length));
  const std::optional<std::size_t> read = file->ReadAt(0, bytes, failure);
  if (!read) return std::nullopt;
  bytes.resize(*read);
  ItemFileImage image;
  std::size_t at = 0;
  for (ItemRecord& record : image.records) {
    const std::size_t count = std::min(kItemRecordBytes, bytes.size() - std::min(at, bytes.size()));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, bytes.size())), count, record.begin());
    at += kItemRecordBytes;
  }
  if (bytes.size() > at) image.beyond.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return image;
}

bool ReplaceItemFile(const std::string& path, const ItemFileImage& image, ItemFile* held, FileFailure* failure) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
  if (error) return Fail(failure, error.value());
  const std::string fresh = target.string() + kNewSuffix;
  // Left by an import that stopped part way; under the item file's lock no other one is running.
  RemoveFile(fresh);
  std::optional<FolderLock> folder = FolderLock::Take(target.parent_path().string(), failure);
  if (!folder) return false;
  const auto undo = [&](int why) {
    RemoveFile(fresh);
    return Fail(failure, why);
  };
  if (!WriteNewFile(fresh, target.parent_path().string(), image.Bytes(), failure))
    return undo(failure ? failure->error : errno);
  // A file the import creates keeps the permissions it was made with.
  const std::filesystem::file_status old = std::filesystem::status(target, error);
  if (std::filesystem::exists(old)) std::filesystem::permissions(fresh, old.permissions(), error);
  if (error && error != std::errc::no_such_file_or_directory) return undo(error.value());
  if (held != nullptr && !system_file::RenamesOverOpenFiles()) held->Close();
  FileFailure renaming;
  if (!RenameFile(fresh, target.string(), &renaming)) return undo(renaming.error);
  return folder->Sync(failure);
}
