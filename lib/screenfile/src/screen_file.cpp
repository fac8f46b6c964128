#include "screenfile/screen_file.h"

#include <cerrno>

#include "screenfile/journaled_file.h"

namespace {

using Kind = ScreenFileFailure::Kind;

ScreenFileFailure Failure(Kind kind, const std::string& file, const FileFailure& why) {
  return ScreenFileFailureOf(kind, file, why);
}

// A new file whose journal finds no room fails as a write: the folder took the names.
Kind OpenFailureKind(const FileFailure& why) {
  return why.journal ? Kind::kCannotWriteDestination : Kind::kCannotOpenDestination;
}

std::optional<ScreenFileFailure> ReadEntry(const ReadableScreenFile& file, const std::string& path, std::int16_t entry,
                                           ScreenRecordBytes& record) {
  record.fill(0);
  FileFailure why;
  // An entry from 1 whose offset lies at or past the end reads nothing.
  const std::optional<std::size_t> got = entry >= 1 ? file.ReadAt(EntryOffset(entry), record, &why) : 0;
  if (!got) return Failure(Kind::kCannotReadSource, path, why);
  if (*got == 0) {
    const std::optional<off_t> length = file.Length(&why);
    if (!length) return Failure(Kind::kCannotReadSource, path, why);
    return ScreenFileFailure{Kind::kNoSuchSourceEntry,
                             path,
                             "entry " + std::to_string(entry) + " of " + std::to_string(EntryCountOf(*length)),
                             {}};
  }
  return std::nullopt;
}

}  // namespace

ScreenFileFailure ScreenFileFailureOf(Kind kind, const std::string& file, const FileFailure& why) {
  if (why.InUse()) kind = Kind::kFileInUse;
  if (why.untrustedJournal) kind = Kind::kUntrustedJournal;
  return {kind, file, why.Reason(), why.untrustedJournal};
}

std::optional<ReadableScreenFile> OpenScreenFile(const std::string& path, FileFailure* failure) {
  return ReadableScreenFile::Open(path, failure);
}

std::optional<ScreenFileFailure> ReadScreenRecord(const std::string& path, std::int16_t entry,
                                                  ScreenRecordBytes& record) {
  FileFailure why;
  const std::optional<ReadableScreenFile> file = OpenScreenFile(path, &why);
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

std::optional<ScreenFileFailure> TransferScreenRecord(const std::string& source, std::int16_t sourceEntry,
                                                      const std::string& destination, std::int16_t destinationEntry) {
  FileFailure why;
  ScreenRecordBytes record;
  std::optional<ScreenFileFailure> sourceFailure;
  {
    const std::optional<ReadableScreenFile> sourceFile = OpenScreenFile(source, &why);
    if (!sourceFile) return Failure(Kind::kCannotOpenSource, source, why);
    sourceFailure = ReadEntry(*sourceFile, source, sourceEntry, record);
  }
  // A source kept from outside is said at once; its missing entry only after the destination.
  if (sourceFailure && (sourceFailure->kind == Kind::kFileInUse || sourceFailure->kind == Kind::kUntrustedJournal)) {
    return sourceFailure;
  }
  std::optional<JournaledFile> destinationFile = JournaledFile::Open(destination, &why);
  if (!destinationFile) return Failure(OpenFailureKind(why), destination, why);
  if (sourceFailure) {
    destinationFile->KeepUnwritten();
    return sourceFailure;
  }
  if (!destinationFile->WriteRecord(destinationEntry, record, &why)) {
    return Failure(Kind::kCannotWriteDestination, destination, why);
  }
  return std::nullopt;
}
