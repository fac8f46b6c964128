#pragma once
// A screen file open for reading. Each read holds the shared lock of the file's folder, which a
// writer's exclusive lock (folder_lock.h) excludes, so that no read sees a record half written;
// in a folder that no writer has locked yet there is no lock file and none is made: the read is
// done again under the lock when a writer made one while it ran;
// a journal found under that lock is a write that a crash cut short, and is rolled back first,
// under the exclusive lock, before the read goes on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_handle.h"
#include "files/journal_place.h"
#include "files/opened_folder.h"
#include "files/system_file.h"
#include "screenfile/screen_record.h"

class ReadableScreenFile {
 public:
  // Rolls back what a crash left beside the file, then opens it.
  static std::optional<ReadableScreenFile> Open(const std::string& path, FileFailure* failure);

  std::optional<std::int64_t> Length(FileFailure* failure = nullptr) const;
  // Reads until the span is full or the file ends: the count read, or none on a failure.
  std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes,
                                    FileFailure* failure = nullptr) const;
  // The name fields of the entries from first (from 1) on, one for each of names, read under one
  // hold of the lock: a name only for an entry whose whole record the file holds now. False when
  // the lock was not had; a length or a name that could not be read gives no name.
  bool ReadNames(std::int16_t first, std::span<std::optional<NameField>> names, FileFailure* failure = nullptr) const;

 private:
  ReadableScreenFile(std::optional<JournalPlace> place, std::optional<OpenedFolder> opened,
                     std::optional<system_file::FolderLockFile> lock, FileHandle file)
      : place_(std::move(place)), opened_(std::move(opened)), lock_(std::move(lock)), file_(std::move(file)) {}

  template <typename Read>
  bool WhileShared(FileFailure* failure, const Read& read) const;

  std::optional<JournalPlace> place_;
  std::optional<OpenedFolder> opened_;  // with the place: where its names are looked up
  // None where the folder or its lock file cannot be opened (or its place found): reads go
  // without the lock. The lock file is opened once a writer has made it.
  mutable std::optional<system_file::FolderLockFile> lock_;
  FileHandle file_;
};
