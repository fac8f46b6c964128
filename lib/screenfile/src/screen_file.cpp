/*
 * Reads, writes, appends and copies records of screen files given by path, and turns each
 * low-level FileFailure into a ScreenFileFailure that names the file and the kind of trouble.
 * Reads go through ReadableScreenFile and changes through JournaledFile. Every call opens its
 * files anew and lets go of them on return, so nothing is kept between calls.
 */
#include "screenfile/screen_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "screenfile/journaled_file.h"

namespace {

using Kind = ScreenFileFailure::Kind;

// Returns false whatever happens, so that callers can fail in one expression; a null failure drops
// the details.
bool Failed(ScreenFileFailure* failure, Kind kind, const std::string& file, std::string reason) {
  if (failure) *failure = {kind, file, std::move(reason), {}};
  return false;
}

// The kind passed in is only a proposal: ScreenFileFailureOf replaces it when a lock or an
// untrusted journal is the cause.
bool Failed(ScreenFileFailure* failure, Kind kind, const std::string& file, const FileFailure& why) {
  if (failure) *failure = ScreenFileFailureOf(kind, file, why);
  return false;
}

// Stopped from outside the file: another program's lock, or an untrusted journal.
bool Blocked(const ScreenFileFailure& failure) {
  return failure.kind == Kind::kFileInUse || failure.kind == Kind::kUntrustedJournal;
}

// A new file whose journal finds no room fails as a write: the folder took the names.
Kind OpenFailureKind(const FileFailure& why) {
  return why.journal ? Kind::kCannotWriteDestination : Kind::kCannotOpenDestination;
}

bool ReadEntry(const ReadableScreenFile& file, const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
               ScreenFileFailure* failure) {
  // Zeroed first because a last entry cut short by the end of the file still counts as read: the
  // bytes that are missing stay 0.
  record.fill(0);
  FileFailure why;
  // An entry from 1 whose offset lies at or past the end reads nothing.
  const std::optional<std::size_t> got = entry >= 1 ? file.ReadAt(EntryOffset(entry), record, &why) : 0;
  if (!got) return Failed(failure, Kind::kCannotReadSource, path, why);
  if (*got > 0) return true;
  const std::optional<std::int64_t> length = file.Length(&why);
  if (!length) return Failed(failure, Kind::kCannotReadSource, path, why);
  return Failed(failure, Kind::kNoSuchSourceEntry, path,
                "entry " + std::to_string(entry) + " of " + std::to_string(EntryCountOf(*length)));
}

// Appends to the file opened (or, when it is none, says why it is not).
bool AppendToJournaledFile(std::optional<JournaledFile> file, const FileFailure& why, const std::string& path,
                           std::span<const ScreenRecordBytes> records, ScreenFileFailure* failure) {
  static_assert(sizeof(ScreenRecordBytes) == kScreenRecordSize, "records lie one after another");
  if (!file) return Failed(failure, OpenFailureKind(why), path, why);
  // With no records there is no write to finish a creation, so KeepUnwritten does it and a new
  // file stays, empty. The return also keeps records.front() below from being called on an empty
  // span.
  if (records.empty()) {
    file->KeepUnwritten();
    return true;
  }
  // All records go down as one run of bytes and so as one journaled change: a crash leaves all of
  // them or none.
  const std::span<const std::uint8_t> bytes(records.front().data(), records.size() * kScreenRecordSize);
  FileFailure writeFailure;
  return file->AppendRecords(bytes, &writeFailure) ||
         Failed(failure, Kind::kCannotWriteDestination, path, writeFailure);
}

}  // namespace

ScreenFileFailure ScreenFileFailureOf(Kind kind, const std::string& file, const FileFailure& why) {
  if (why.InUse()) kind = Kind::kFileInUse;
  // Tested last, so an untrusted journal wins over a file in use when both hold.
  if (why.untrustedJournal) kind = Kind::kUntrustedJournal;
  return {kind, file, why.Reason(), why.untrustedJournal};
}

std::optional<ReadableScreenFile> OpenScreenFile(const std::string& path, FileFailure* failure) {
  return ReadableScreenFile::Open(path, failure);
}

bool ReadScreenRecord(const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
                      ScreenFileFailure* failure) {
  FileFailure why;
  const std::optional<ReadableScreenFile> file = OpenScreenFile(path, &why);
  if (!file) return Failed(failure, Kind::kCannotOpenSource, path, why);
  return ReadEntry(*file, path, entry, record, failure);
}

// A missing file is created, and an entry number below 1 or past the end appends the record.
bool WriteScreenRecord(const std::string& path, std::int16_t entry, const ScreenRecordBytes& record,
                       ScreenFileFailure* failure) {
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  if (!file) return Failed(failure, OpenFailureKind(why), path, why);
  return file->WriteRecord(entry, record, &why) || Failed(failure, Kind::kCannotWriteDestination, path, why);
}

bool AppendScreenRecords(const std::string& path, std::span<const ScreenRecordBytes> records,
                         ScreenFileFailure* failure) {
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  return AppendToJournaledFile(std::move(file), why, path, records, failure);
}

// Fails when the file exists already; an empty span of records creates an empty file.
bool CreateScreenFile(const std::string& path, std::span<const ScreenRecordBytes> records, ScreenFileFailure* failure) {
  FileFailure why;
  std::optional<JournaledFile> file = JournaledFile::CreateNew(path, &why);
  return AppendToJournaledFile(std::move(file), why, path, records, failure);
}

// Copies one entry to another file or within the same one. The source is read whole into record
// and closed at the end of the inner block, before JournaledFile::Open locks the destination's
// folder, so source and destination may be the same file.
bool TransferScreenRecord(const std::string& source, std::int16_t sourceEntry, const std::string& destination,
                          std::int16_t destinationEntry, ScreenFileFailure* failure, TransferNotes* notes) {
  FileFailure why;
  ScreenRecordBytes record;
  ScreenFileFailure sourceFailure;
  bool sourceRead = false;
  {
    const std::optional<ReadableScreenFile> sourceFile = OpenScreenFile(source, &why);
    if (!sourceFile) return Failed(failure, Kind::kCannotOpenSource, source, why);
    sourceRead = ReadEntry(*sourceFile, source, sourceEntry, record, &sourceFailure);
    if (notes) {
      notes->sourceLength = sourceFile->Length().value_or(0);
      // The entry is cut when its end lies past the source's length; record then ends in the zeros
      // that ReadEntry put there.
      notes->sourceEntryCut = sourceRead && EntryOffset(sourceEntry) + kScreenRecordSize > notes->sourceLength;
    }
  }
  // A source kept from outside is said at once; its missing entry only after the destination.
  if (!sourceRead && Blocked(sourceFailure)) {
    if (failure) *failure = sourceFailure;
    return false;
  }
  std::optional<JournaledFile> destinationFile = JournaledFile::Open(destination, &why);
  if (!destinationFile) return Failed(failure, OpenFailureKind(why), destination, why);
  // Taken before the write, so it is the old length, and 0 for a destination just created.
  if (notes) notes->destinationLength = destinationFile->Length().value_or(0);
  // The destination was opened first so that its own failure is the one reported. If that opening
  // created it, it stays as an empty file.
  if (!sourceRead) {
    destinationFile->KeepUnwritten();
    if (failure) *failure = sourceFailure;
    return false;
  }
  return destinationFile->WriteRecord(destinationEntry, record, &why) ||
         Failed(failure, Kind::kCannotWriteDestination, destination, why);
}
