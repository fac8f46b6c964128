#include "screenfile/journaled_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "screenfile/journal_recovery.h"
#include "screenfile/record_journal.h"
#include "screenfile/write_steps.h"

namespace {

bool Fail(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return false;
}

// Where whole records end: a partial last record counts as a whole one.
off_t AlignedEnd(off_t length) { return (length + kScreenRecordSize - 1) / kScreenRecordSize * kScreenRecordSize; }

off_t WritePosition(std::int16_t entry, off_t length) {
  if (entry >= 1 && EntryOffset(entry) < length) return EntryOffset(entry);
  return AlignedEnd(length);
}

// Writes the journal (new, never over another) and puts it and the folder's new entry on the
// disk; a journal that did not get there is removed again.
bool WriteJournal(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
                  FileFailure* failure) {
  const std::optional<FileHandle> file = FileHandle::CreateNew(place.journal, failure);
  if (!file) return false;
  const auto removed = [&] {
    Fail(failure, errno);
    if (failure) failure->journal = true;
    RemoveFile(place.journal);
    return false;
  };
  if (!file->WriteAt(0, EncodeJournal(journal))) return removed();
  PassWriteStep(WriteStep::kJournalWritten);
  if (!file->Sync()) return removed();
  PassWriteStep(WriteStep::kJournalSynced);
  if (!lock.Sync()) return removed();
  PassWriteStep(WriteStep::kFolderSynced);
  return true;
}

}  // namespace

std::optional<JournaledFile> JournaledFile::Open(const std::string& path, FileFailure* failure) {
  std::optional<JournalPlace> place = JournalPlaceOf(path, failure);
  if (!place) return std::nullopt;
  std::optional<FolderLock> lock = FolderLock::Take(place->folder, failure);
  if (!lock || !RollBackJournal(*place, *lock, failure)) return std::nullopt;

  FileFailure openFailure;
  if (std::optional<FileHandle> file = FileHandle::OpenForReadingAndWriting(place->file, &openFailure)) {
    return JournaledFile(std::move(*place), std::move(*lock), std::move(*file), false);
  }
  if (!openFailure.Missing()) {
    if (failure) *failure = openFailure;
    return std::nullopt;
  }
  const RecordJournal creation{.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}};
  if (!WriteJournal(*place, *lock, creation, failure)) return std::nullopt;
  std::optional<FileHandle> file = FileHandle::CreateNew(place->file, failure);
  if (!file) {
    RollBackJournal(*place, *lock, nullptr);
    return std::nullopt;
  }
  PassWriteStep(WriteStep::kFileCreated);
  return JournaledFile(std::move(*place), std::move(*lock), std::move(*file), true);
}

bool JournaledFile::WriteRecord(std::int16_t entry, std::span<const std::uint8_t, kScreenRecordSize> record,
                                FileFailure* failure) {
  const std::optional<off_t> length = file_.Length();
  if (!length) return Fail(failure, errno);
  const off_t position = WritePosition(entry, *length);
  // The zero bytes that complete a partial last record go with the record, in one write.
  const off_t start = std::min(position, *length);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(position - start), 0);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return Replace(start, bytes, std::max<off_t>(*length, position + kScreenRecordSize), failure);
}

std::optional<std::vector<std::uint8_t>> JournaledFile::BytesBetween(off_t offset, off_t end,
                                                                     FileFailure* failure) const {
  const std::optional<off_t> length = file_.Length();
  if (!length) {
    Fail(failure, errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<off_t>(std::min(end, *length) - offset, 0)));
  const std::optional<std::size_t> got = file_.ReadAt(offset, bytes);
  if (!got || *got != bytes.size()) {
    Fail(failure, got ? EIO : errno);
    return std::nullopt;
  }
  return bytes;
}

bool JournaledFile::Replace(off_t offset, std::span<const std::uint8_t> bytes, off_t newLength, FileFailure* failure) {
  const std::optional<off_t> length = file_.Length();
  if (!length) return Fail(failure, errno);
  if (!created_) {
    // What the write covers of the old bytes, and what a shortening cuts off.
    const off_t writtenEnd = offset + static_cast<off_t>(bytes.size());
    const off_t changedEnd = std::min(*length, newLength < *length ? *length : writtenEnd);
    RecordJournal journal{.oldLength = static_cast<std::uint64_t>(*length),
                          .offset = static_cast<std::uint64_t>(std::min(offset, *length)),
                          .oldBytes = {}};
    journal.oldBytes.resize(static_cast<std::size_t>(std::max<off_t>(changedEnd - offset, 0)));
    const std::optional<std::size_t> got = file_.ReadAt(offset, journal.oldBytes);
    if (!got || *got != journal.oldBytes.size()) return Fail(failure, got ? EIO : errno);
    if (!WriteJournal(place_, lock_, journal, failure)) return false;
  }

  const bool written = file_.WriteAt(offset, bytes) && (newLength >= *length || file_.TruncateTo(newLength));
  if (written) PassWriteStep(WriteStep::kRecordWritten);
  if (!written || !file_.Sync()) {
    Fail(failure, errno);
    RollBackJournal(place_, lock_, nullptr);
    return false;
  }
  PassWriteStep(WriteStep::kFileSynced);
  // A created file's name must be on the disk before its journal goes.
  if ((created_ && !lock_.Sync()) || !RemoveFile(place_.journal)) {
    Fail(failure, errno);
    RollBackJournal(place_, lock_, nullptr);
    return false;
  }
  created_ = false;
  PassWriteStep(WriteStep::kJournalRemoved);
  return true;
}

void JournaledFile::KeepUnwritten() {
  if (!created_) return;
  if (lock_.Sync()) RemoveFile(place_.journal);
  created_ = false;
}
