#pragma once
// An open regular file, closed when the handle goes. Paths are host paths, used as they are;
// bytes are read and written as they are, at explicit offsets. Every change goes through the
// seam of file_operations.h.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Why a file operation failed: the system's error number, 0 when the name is no regular file.
struct FileFailure {
  int error = 0;
  // It was the journal beside the file that found no room (journaled_file.h).
  bool journal = false;
  // In the system's words ("No such file or directory"), or "Not a regular file".
  std::string Reason() const;
  // The file does not exist (and may be created).
  bool Missing() const;
};

class FileHandle {
 public:
  // Each gives no handle when the name is not a regular file (a pipe, socket, device or
  // directory fails like a missing file, without waiting for a writer or a reader); *failure,
  // when given, then says why.
  static std::optional<FileHandle> OpenForReading(std::string_view path, FileFailure* failure = nullptr);
  static std::optional<FileHandle> OpenForReadingAndWriting(std::string_view path, FileFailure* failure = nullptr);
  // A new, empty file, readable and writable; never replaces an existing one.
  static std::optional<FileHandle> CreateNew(std::string_view path, FileFailure* failure = nullptr);

  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  std::optional<off_t> Length() const;
  // Reads until the span is full or the file ends; the count read, or none on an error.
  std::optional<std::size_t> ReadAt(off_t offset, std::span<std::uint8_t> bytes) const;
  // Writes the whole span; false when an error or a short write stops it (errno says why).
  bool WriteAt(off_t offset, std::span<const std::uint8_t> bytes) const;
  bool TruncateTo(off_t length) const;
  // Puts the written bytes and the length on the disk.
  bool Sync() const;

 private:
  FileHandle(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  static std::optional<FileHandle> OpenRegular(std::string path, int flags, FileFailure* failure);

  int descriptor_;
  std::string path_;  // as opened, for the seam
};

// Removes the name (errno says why not).
bool RemoveFile(const std::string& path);
