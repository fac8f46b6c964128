#pragma once
// A screen file opened for one all-or-nothing write of a record, or of the records that removing
// or moving an entry shifts. Before anything is written, what the write will change is kept in a
// journal beside the file and put on the disk; the journal goes once the new bytes are on the
// disk. A crash at any point leaves the file as it was
// (after the next recovery, which every opening of the file does first) or with the whole
// record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file_handle.h"
#include "files/folder_lock.h"
#include "files/journal_place.h"
#include "files/opened_folder.h"
#include "screenfile/screen_record.h"

class JournaledFile {
 public:
  // Opens the file's folder once, takes its lock and rolls back whatever a crash left there, then
  // opens the file there for reading and writing (a link at its name is refused), or, when it is
  // missing, creates it in the folder it locked, private until it is whole (folder_lock.h): that
  // creation is journalled too, so that it is undone with a failed or cut-short write.
  static std::optional<JournaledFile> Open(const std::string& path, FileFailure* failure);
  // The same for a file that must not exist yet: anything at the name is refused (EEXIST, or why
  // it is no file) and left as it is.
  static std::optional<JournaledFile> CreateNew(const std::string& path, FileFailure* failure);

  JournaledFile(JournaledFile&&) noexcept = default;
  JournaledFile& operator=(JournaledFile&&) = delete;
  JournaledFile(const JournaledFile&) = delete;
  JournaledFile& operator=(const JournaledFile&) = delete;
  ~JournaledFile() = default;

  // Entry n from 1 is written over its place while that starts inside the file; 0, or any entry
  // past the end, appends after the last record. A file that ends in a partial record is not
  // appended to (failure->refusal says how many whole entries and extra bytes it holds). False
  // when the write failed: the file is then as it was (a file that Open created is gone again).
  bool WriteRecord(std::int16_t entry, std::span<const std::uint8_t, kScreenRecordSize> record, FileFailure* failure);
  // Appends whole records, one after another, as one write of that kind.
  bool AppendRecords(std::span<const std::uint8_t> records, FileFailure* failure);

  std::optional<std::int64_t> Length() const { return file_.Length(); }
  // The file's bytes from offset up to end (or the file's end), as they are under the lock.
  std::optional<std::vector<std::uint8_t>> BytesBetween(std::int64_t offset, std::int64_t end,
                                                        FileFailure* failure) const;

  // The bytes from offset on overwritten by these, then the file's length set to newLength (at
  // least offset and the bytes' count), all or nothing: the journal keeps every old byte that the
  // write or a shortening changes.
  bool Replace(std::int64_t offset, std::span<const std::uint8_t> bytes, std::int64_t newLength, FileFailure* failure);

  // Ends without writing: a file that Open created stays, empty. (Without this or a write, the
  // next opening takes the created file away again, as after a crash.)
  void KeepUnwritten();

 private:
  static std::optional<JournaledFile> OpenOrCreate(const std::string& path, bool mayExist, FileFailure* failure);
  // Whole records at entry n's place, as WriteRecord writes one.
  bool WriteRecords(std::int16_t entry, std::span<const std::uint8_t> records, FileFailure* failure);

  JournaledFile(JournalPlace place, OpenedFolder folder, FolderLock lock, FileHandle file, bool created)
      : place_(std::move(place)),
        folder_(std::move(folder)),
        lock_(std::move(lock)),
        file_(std::move(file)),
        created_(created) {}

  JournalPlace place_;
  OpenedFolder folder_;  // every name of the write is looked up here
  FolderLock lock_;
  FileHandle file_;
  bool created_;  // by Open, whose journal is still beside the file
};
