#include "files/journaled_write.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "files/journal_recovery.h"
#include "files/write_steps.h"

namespace {

// Rolls back after a failure whose reason is already in *failure.
bool RolledBack(const JournalPlace& place, const OpenedFolder& folder) {
  RollBackJournal(place, folder, nullptr);
  return false;
}

}  // namespace

std::optional<FileHandle> WriteJournal(const JournalPlace& place, const OpenedFolder& folder,
                                       const RecordJournal& journal, const FileHandle* served, FileFailure* failure) {
  // The folder is the cause when it takes no new name, or its file system has no room for the
  // journal (not a file size limit, which is the program's).
  const auto inFolder = [&](bool created) -> std::optional<FileHandle> {
    if (failure && (!created || failure->error == ENOSPC)) failure->folder = place.folder;
    return std::nullopt;
  };
  std::optional<FileHandle> file = folder.OpenFile(place.journalName, system_file::OpenMode::kCreatePrivate, failure);
  if (!file) return inFolder(false);
  const auto removed = [&] {
    if (failure) failure->journal = true;
    folder.Remove(place.journalName);
    return inFolder(true);
  };
  if (!file->ShareLike(served, failure) || !file->WriteAt(0, EncodeJournal(journal), failure)) return removed();
  PassWriteStep(WriteStep::kJournalWritten);
  if (!file->Sync(failure)) return removed();
  PassWriteStep(WriteStep::kJournalSynced);
  if (!folder.Sync(failure)) return removed();
  PassWriteStep(WriteStep::kFolderSynced);
  return file;
}

bool WriteJournaled(const JournalPlace& place, const OpenedFolder& folder, const FileHandle& file, std::int64_t start,
                    std::span<const std::uint8_t> bytes, bool created, FileFailure* failure,
                    std::optional<std::int64_t> newLength) {
  const std::optional<std::int64_t> length = file.Length(failure);
  if (!length) return false;
  const bool shortens = newLength && *newLength < *length;
  if (!created) {
    // The bytes the change will cover (a write at the end covers none), or cut off.
    const std::int64_t coveredEnd =
        shortens ? *length : std::min<std::int64_t>(start + static_cast<std::int64_t>(bytes.size()), *length);
    RecordJournal journal{.oldLength = static_cast<std::uint64_t>(*length),
                          .offset = static_cast<std::uint64_t>(std::min(start, *length)),
                          .oldBytes = {},
                          .created = {}};
    journal.oldBytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(coveredEnd - start, 0)));
    const std::optional<std::size_t> got = file.ReadAt(start, journal.oldBytes, failure);
    if (!got) return false;
    if (*got != journal.oldBytes.size()) return Fail(failure, EIO);
    if (!WriteJournal(place, folder, journal, &file, failure)) return false;
  }
  const bool written = file.WriteAt(start, bytes, failure) && (!shortens || file.TruncateTo(*newLength, failure));
  if (written) PassWriteStep(WriteStep::kRecordWritten);
  if (!written || !file.Sync(failure)) return RolledBack(place, folder);
  PassWriteStep(WriteStep::kFileSynced);
  if ((created && !folder.Sync(failure)) || !folder.Remove(place.journalName, failure)) {
    return RolledBack(place, folder);
  }
  PassWriteStep(WriteStep::kJournalRemoved);
  // Until the removal is on the disk, a power cut may bring the journal back to undo the change.
  return folder.Sync(failure);
}
