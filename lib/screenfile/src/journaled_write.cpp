#include "screenfile/journaled_write.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "screenfile/journal_recovery.h"
#include "screenfile/write_steps.h"

namespace {

// Rolls back after a failure whose reason is already in *failure.
bool RolledBack(const JournalPlace& place, const FolderLock& lock) {
  RollBackJournal(place, lock, nullptr);
  return false;
}

}  // namespace

bool WriteJournal(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
                  FileFailure* failure) {
  // The folder is the cause when it takes no new name, or its file system has no room for the
  // journal (not a file size limit, which is the program's).
  const auto inFolder = [&](bool created) {
    if (failure && (!created || failure->error == ENOSPC)) failure->folder = place.folder;
    return false;
  };
  const std::optional<FileHandle> file = FileHandle::CreateNew(place.journal, failure);
  if (!file) return inFolder(false);
  const auto removed = [&] {
    if (failure) failure->journal = true;
    RemoveFile(place.journal);
    return inFolder(true);
  };
  if (!file->WriteAt(0, EncodeJournal(journal), failure)) return removed();
  PassWriteStep(WriteStep::kJournalWritten);
  if (!file->Sync(failure)) return removed();
  PassWriteStep(WriteStep::kJournalSynced);
  if (!lock.Sync(failure)) return removed();
  PassWriteStep(WriteStep::kFolderSynced);
  return true;
}

bool WriteJournaled(const JournalPlace& place, const FolderLock& lock, const FileHandle& file, std::int64_t start,
                    std::span<const std::uint8_t> bytes, bool created, FileFailure* failure,
                    std::optional<std::int64_t> newLength) {
  const std::optional<std::int64_t> length = file.Length(failure);
  if (!length) return false;
  const bool shortens = newLength && *newLength < *length;
  if (!created) {
    // The bytes the change will cover (a write at the end covers none), or cut off.
    const std::int64_t coveredEnd =
        shortens ? *length : std::min<std::int64_t>(start + static_cast<std::int64_t>(bytes.size()), *length);
    // With a length of 300, 100 bytes written at 250 cover 50 old bytes, and those are kept; the
    // old length tells where the added part begins.
    RecordJournal journal{.oldLength = static_cast<std::uint64_t>(*length),
                          .offset = static_cast<std::uint64_t>(std::min(start, *length)),
                          .oldBytes = {},
                          .created = {}};
    journal.oldBytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(coveredEnd - start, 0)));
    const std::optional<std::size_t> got = file.ReadAt(start, journal.oldBytes, failure);
    if (!got) return false;
    if (*got != journal.oldBytes.size()) return Fail(failure, EIO);
    if (!WriteJournal(place, lock, journal, failure)) return false;
  }
  const bool written = file.WriteAt(start, bytes, failure) && (!shortens || file.TruncateTo(*newLength, failure));
  if (written) PassWriteStep(WriteStep::kRecordWritten);
  if (!written || !file.Sync(failure)) return RolledBack(place, lock);
  PassWriteStep(WriteStep::kFileSynced);
  // Removing the journal completes the change. A created file needs its name on disk before that,
  // hence the folder sync.
  if ((created && !lock.Sync(failure)) || !RemoveFile(place.journal, failure)) return RolledBack(place, lock);
  PassWriteStep(WriteStep::kJournalRemoved);
  return true;
}
