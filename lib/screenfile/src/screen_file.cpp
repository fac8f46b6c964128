#include "screenfile/screen_file.h"

#include <utility>

#include "screenfile/folder_lock.h"
#include "screenfile/journal_place.h"
#include "screenfile/journal_recovery.h"
#include "screenfile/journaled_file.h"

namespace {

using Kind = ScreenFileFailure::Kind;

bool Failed(ScreenFileFailure* failure, Kind kind, const std::string& file, std::string reason) {
  if (failure) *failure = {kind, file, std::move(reason)};
  return false;
}

bool Failed(ScreenFileFailure* failure, Kind kind, const std::string& file, const FileFailure& why) {
  return Failed(failure, kind, file, why.Reason());
}

// A new file whose journal finds no room fails as a write: the folder took the names.
Kind OpenFailureKind(const FileFailure& why) {
  return why.journal ? Kind::kCannotWriteDestination : Kind::kCannotOpenDestination;
}

bool ReadEntry(const FileHandle& file, const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
               ScreenFileFailure* failure) {
  FileFailure why;
  const std::optional<off_t> length = file.Length(&why);
  if (!length) return Failed(failure, Kind::kCannotReadSource, path, why);
  if (entry < 1 || EntryOffset(entry) >= *length) {
    return Failed(failure, Kind::kNoSuchSourceEntry, path,
                  "entry " + std::to_string(entry) + " of " + std::to_string(EntryCountOf(*length)));
  }
  record.fill(0);
  return file.ReadAt(EntryOffset(entry), record, &why) || Failed(failure, Kind::kCannotReadSource, path, why);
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

bool ReadScreenRecord(const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
                      ScreenFileFailure* failure) {
  FileFailure why;
  const std::optional<FileHandle> file = OpenScreenFile(path, &why);
  if (!file) return Failed(failure, Kind::kCannotOpenSource, path, why);
  return ReadEntry(*file, path, entry, record, failure);
}

bool WriteScreenRecord(const std::string& path, std::int16_t entry, const ScreenRecordBytes& record,
                       ScreenFileFailure* failure) {
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  if (!file) return Failed(failure, OpenFailureKind(why), path, why);
  return file->WriteRecord(entry, record, &why) || Failed(failure, Kind::kCannotWriteDestination, path, why);
}

bool TransferScreenRecord(const std::string& source, std::int16_t sourceEntry, const std::string& destination,
                          std::int16_t destinationEntry, ScreenFileFailure* failure) {
  FileFailure why;
  std::optional<FileHandle> sourceFile = OpenScreenFile(source, &why);
  if (!sourceFile) return Failed(failure, Kind::kCannotOpenSource, source, why);
  std::optional<JournaledFile> destinationFile = JournaledFile::Open(destination, &why);
  if (!destinationFile) return Failed(failure, OpenFailureKind(why), destination, why);

  ScreenRecordBytes record;
  if (!ReadEntry(*sourceFile, source, sourceEntry, record, failure)) {
    destinationFile->KeepUnwritten();
    return false;
  }
  // Closed before anything is written, so that source and destination may be one file.
  sourceFile.reset();
  return destinationFile->WriteRecord(destinationEntry, record, &why) ||
         Failed(failure, Kind::kCannotWriteDestination, destination, why);
}
