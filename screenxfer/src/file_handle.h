#pragma once
// An open regular file, named by its host path, closed when the handle goes. Bytes are read and
// written as they are, at explicit offsets.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class FileHandle {
 public:
  // Each gives no handle when the name is not a regular file (a pipe, socket, device or
  // directory fails like a missing file, without waiting for a writer or a reader).
  static std::optional<FileHandle> OpenForReading(std::string_view name);
  static std::optional<FileHandle> OpenForReadingAndWriting(std::string_view name);
  // A new, empty file, readable and writable; never replaces an existing one.
  static std::optional<FileHandle> CreateNew(std::string_view name);

  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  std::optional<off_t> Length() const;
  // Reads until the span is full or the file ends; the count read, or none on an error.
  std::optional<std::size_t> ReadAt(off_t offset, std::span<std::uint8_t> bytes) const;
  // Writes the whole span; false when an error or a short write stops it.
  bool WriteAt(off_t offset, std::span<const std::uint8_t> bytes) const;
  bool TruncateTo(off_t length) const;

 private:
  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  static std::optional<FileHandle> OpenRegular(std::string_view name, int flags);

  int descriptor_;
};
