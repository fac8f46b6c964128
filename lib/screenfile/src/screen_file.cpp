#include "screenfile/screen_file.h"

#include <cerrno>

#include "screenfile/folder_lock.h"
#include "screenfile/journal_place.h"
#include "screenfile/journal_recovery.h"
#include "screenfile/journaled_file.h"

namespace {

using Kind = ScreenFileFailure::Kind;

ScreenFileFailure Failure(Kind kind, const std::string& file, const FileFailure& why) {
  return {kind, file, why.Reason()};
}

// A new file whose journal finds no room fails as a write: the folder took the names.
Kind OpenFailureKind(const FileFailure& why) {
  return why.journal ? Kind::kCannotWriteDestination : Kind::kCannotOpenDestination;
}

std::optional<ScreenFileFailure> ReadEntry(const FileHandle& file, const std::string& path, std::int16_t entry,
                                           ScreenRecordBytes& record) {
  const std::optional<off_t> length = file.Length();
  if (!length) return Failure(Kind::kCannotReadSource, path, {errno});
  if (entry < 1 || EntryOffset(entry) >= *length) {
    return ScreenFileFailure{Kind::kNoSuchSourceEntry, path,
                             "entry " + std::to_string(entry) + " of " + std::to_string(EntryCountOf(*length))};
  }
  record.fill(0);
  if (!file.ReadAt(EntryOffset(entry), record)) return Failure(Kind::kCannotReadSource, path, {errno});
  return std::nullopt;
}

}  // namespace

std::optional<FileHandle> OpenScreenFile(const std::string& path, FileFailure* failure) {
  // Only a journal needs the lock: a plain read does not wait for writers elsewhere in the folder.
  const std::optional<JournalPlace> place = JournalPlaceOf(path, nullptr);
  if (place && JournalExists(*place)) {
    const std::optional<FolderLock> lock = FolderLock::Take(place->folder, failure);
    if (!lock || !RollBackJournal(*place, *lock, failure)) return std::nullopt;
  }
  return FileHandle::OpenForReading(path, failure);
}

std::optional<ScreenFileFailure> ReadScreenRecord(const std::string& path, std::int16_t entry,
                                                  ScreenRecordBytes& record) {
  FileFailure why;
  const std::optional<FileHandle> file = OpenScreenFile(path, &why);
  if (!file) return Failure(Kind::kCannotOpenSource, path, why);
  return ReadEntry(*file, path, entry, record);
}

std::optional<ScreenFileFailure> WriteScreenRecord(const std::string& path, std::int16_t entry,
                                                   const ScreenRecordBytes& record) {
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  if (!file) return Failure(OpenFailureKind(why), path, why);
  if (!file->WriteRecord(entry, record, &why)) return Failure(Kind::kCannotWriteDestination, path, why);
  return std::nullopt;
}

std::optional<ScreenFileFailure> AppendScreenRecords(const std::string& path,
                                                     std::span<const ScreenRecordBytes> records) {
  static_assert(sizeof(ScreenRecordBytes) == kScreenRecordSize, "records lie one after another");
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  if (!file) return Failure(OpenFailureKind(why), path, why);
  if (records.empty()) {
    file->KeepUnwritten();
    return std::nullopt;
  }
  const std::span<const std::uint8_t> bytes(records.front().data(), records.size() * kScreenRecordSize);
  if (!file->AppendRecords(bytes, &why)) return Failure(Kind::kCannotWriteDestination, path, why);
  return std::nullopt;
}

std::optional<ScreenFileFailure> TransferScreenRecord(const std::string& source, std::int16_t sourceEntry,
                                                      const std::string& destination, std::int16_t destinationEntry) {
  FileFailure why;
  std::optional<FileHandle> sourceFile = OpenScreenFile(source, &why);
  if (!sourceFile) return Failure(Kind::kCannotOpenSource, source, why);
  std::optional<JournaledFile> destinationFile = JournaledFile::Open(destination, &why);
  if (!destinationFile) return Failure(OpenFailureKind(why), destination, why);

  ScreenRecordBytes record;
  if (std::optional<ScreenFileFailure> failure = ReadEntry(*sourceFile, source, sourceEntry, record)) {
    destinationFile->KeepUnwritten();
    return failure;
  }
  // Closed before anything is written, so that source and destination may be one file.
  sourceFile.reset();
  if (!destinationFile->WriteRecord(destinationEntry, record, &why)) {
    return Failure(Kind::kCannotWriteDestination, destination, why);
  }
  return std::nullopt;
}
