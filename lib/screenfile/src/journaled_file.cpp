/*
 * Opens or creates a file of fixed-size records while holding its folder's lock, and changes it
 * under a journal kept in the same folder, from which the next opening undoes a write that a crash
 * cut short. Opening goes lock, rollback, then file; a write goes from WriteRecord or
 * AppendRecords through WriteRecords to Replace. A file made here starts with created_ set and its
 * creation journal still in place, and the first successful Replace or KeepUnwritten ends that
 * state.
 */
#include "screenfile/journaled_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/journal_recovery.h"
#include "files/journaled_write.h"
#include "files/record_journal.h"
#include "files/write_steps.h"

static_assert(kScreenRecordSize <= kLongestJournaledCut, "removing an entry cuts more than a journal may hold");

namespace {

// An entry whose offset lies before the end is overwritten in place. Any other number, 0 and
// negatives included, gives the end, so a number far past the last entry appends and leaves no
// gap.
std::int64_t WritePosition(std::int16_t entry, std::int64_t length) {
  if (entry >= 1 && EntryOffset(entry) < length) return EntryOffset(entry);
  return length;
}

// The creation journal names the file it created: rewritten whole, in one write of fewer bytes
// than a disk sector, so that a crash leaves it naming the file or not yet, never torn.
bool NameCreatedFile(RecordJournal& creation, const FileHandle& journal, FileIdentity created, FileFailure* failure) {
  creation.created = created;
  return journal.WriteAt(0, EncodeJournal(creation), failure) && journal.Sync(failure);
}

}  // namespace

std::optional<JournaledFile> JournaledFile::Open(const std::string& path, FileFailure* failure) {
  return OpenOrCreate(path, true, failure);
}

std::optional<JournaledFile> JournaledFile::CreateNew(const std::string& path, FileFailure* failure) {
  return OpenOrCreate(path, false, failure);
}

std::optional<JournaledFile> JournaledFile::OpenOrCreate(const std::string& path, bool mayExist, FileFailure* failure) {
  std::optional<JournalPlace> place = JournalPlaceOf(path, failure);
  if (!place) return std::nullopt;
  std::optional<OpenedFolder> folder = OpenedFolder::Open(place->folder, failure);
  if (!folder) return std::nullopt;
  std::optional<FolderLock> lock = FolderLock::Take(place->folder, failure);
  // The lock comes first, so that a journal found here is one a crash left and not that of a
  // writer still at work. The rollback comes before the file is looked for, because it may change
  // what stands at that name.
  if (!lock || !RollBackJournal(*place, *folder, failure)) return std::nullopt;

  // A file to be created is looked for without writing anything; its creation refuses one that
  // comes meanwhile. A link at the name is refused.
  FileFailure openFailure;
  if (std::optional<FileHandle> file = folder->OpenFile(
          place->fileName, mayExist ? system_file::OpenMode::kReadWrite : system_file::OpenMode::kRead, &openFailure)) {
    if (!mayExist) {
      Fail(failure, EEXIST);
      return std::nullopt;
    }
    return JournaledFile(std::move(*place), std::move(*folder), std::move(*lock), std::move(*file), false);
  }
  // Only a missing file leads on to creation; any other reason for not opening it is handed to the
  // caller.
  if (!openFailure.Missing()) {
    if (failure) *failure = openFailure;
    return std::nullopt;
  }
  // The creation journal is on disk before the file is, with no identity yet, so a crash right
  // after the creation still finds a record that the file is new.
  RecordJournal creation{.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}, .created = {}};
  const std::optional<FileHandle> journal = WriteJournal(*place, *folder, creation, nullptr, failure);
  if (!journal) return std::nullopt;
  std::optional<FileHandle> file = lock->CreatePrivate(place->file, failure);
  if (!file) {
    // Nothing was created: whatever came to the name meanwhile is not ours to remove.
    folder->Remove(place->journalName);
    folder->Sync();
    return std::nullopt;
  }
  PassWriteStep(WriteStep::kFileCreated);
  const std::optional<FileIdentity> identity = file->Identity(failure);
  if (!identity || !NameCreatedFile(creation, *journal, *identity, failure)) {
    if (failure) failure->journal = true;
    // The rollback gets no failure to fill, so the first reason stays in *failure. It is told the
    // identity directly, since the journal may not name the file yet.
    RollBackJournal(*place, *folder, nullptr, identity.value_or(FileIdentity{}));
    return std::nullopt;
  }
  PassWriteStep(WriteStep::kFileNamed);
  return JournaledFile(std::move(*place), std::move(*folder), std::move(*lock), std::move(*file), true);
}

bool JournaledFile::WriteRecord(std::int16_t entry, std::span<const std::uint8_t, kScreenRecordSize> record,
                                FileFailure* failure) {
  return WriteRecords(entry, record, failure);
}

bool JournaledFile::AppendRecords(std::span<const std::uint8_t> records, FileFailure* failure) {
  // Entry 0 is below the first entry, so WritePosition picks the end.
  return WriteRecords(0, records, failure);
}

bool JournaledFile::WriteRecords(std::int16_t entry, std::span<const std::uint8_t> records, FileFailure* failure) {
  const std::optional<std::int64_t> length = file_.Length(failure);
  if (!length) return false;
  const std::int64_t position = WritePosition(entry, *length);
  // Bytes past the last whole record are no entry's: what came after them would be misaligned.
  if (position >= *length && ExtraBytesOf(*length) != 0) {
    if (failure) failure->refusal = "it holds " + WholeEntriesWords(*length) + ": nothing is appended after them";
    return Fail(failure, EINVAL);
  }
  // The file grows only by what reaches past its end: in a file of 100 bytes, 40 bytes written at
  // 20 keep the length at 100, and at 80 they make it 120.
  return Replace(position, records,
                 std::max<std::int64_t>(*length, position + static_cast<std::int64_t>(records.size())), failure);
}

// The end is cut to the file's length, and an offset at or past it gives an empty vector, not a
// failure. A read shorter than the length promised fails with EIO, so a caller never gets fewer
// bytes without notice.
std::optional<std::vector<std::uint8_t>> JournaledFile::BytesBetween(std::int64_t offset, std::int64_t end,
                                                                     FileFailure* failure) const {
  const std::optional<std::int64_t> length = file_.Length(failure);
  if (!length) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(std::min(end, *length) - offset, 0)));
  const std::optional<std::size_t> got = file_.ReadAt(offset, bytes, failure);
  if (!got) return std::nullopt;
  if (*got != bytes.size()) {
    Fail(failure, EIO);
    return std::nullopt;
  }
  return bytes;
}

bool JournaledFile::Replace(std::int64_t offset, std::span<const std::uint8_t> bytes, std::int64_t newLength,
                            FileFailure* failure) {
  // Remembered because created_ is cleared before the mode is set. After a failed write created_
  // keeps its value.
  const bool created = created_;
  if (!WriteJournaled(place_, folder_, file_, offset, bytes, created_, failure, newLength)) return false;
  created_ = false;
  // Whole now: the file born private gets the mode of any new file.
  return !created || file_.GiveUsualMode(failure);
}

// Keeps a newly created file as it is, without a write; a file that existed before is left alone.
// The folder is synced before the journal is removed, so that the file's name is on disk before
// the record that would undo it goes. The second sync makes the removal itself last.
void JournaledFile::KeepUnwritten() {
  if (!created_) return;
  file_.GiveUsualMode();
  if (folder_.Sync() && folder_.Remove(place_.journalName)) folder_.Sync();
  created_ = false;
}
