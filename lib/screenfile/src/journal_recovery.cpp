#include "screenfile/journal_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <utility>
#include <vector>

#include "screenfile/record_journal.h"
#include "screenfile/write_steps.h"

namespace {

// The bytes of kept that the file no longer holds as kept: the first and the end of that span.
std::pair<std::size_t, std::size_t> ChangedSpan(std::span<const std::uint8_t> kept, std::span<const std::uint8_t> now) {
  std::size_t first = 0;
  while (first < kept.size() && first < now.size() && kept[first] == now[first]) ++first;
  std::size_t end = kept.size();
  while (end > first && end <= now.size() && kept[end - 1] == now[end - 1]) --end;
  return {first, end};
}

// Only the bytes that differ from the kept ones are written back, so that a rollback under the
// same file size limit as the write it undoes never writes further than that write got. A
// removed new file is on the disk before its journal goes.
bool Restore(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal, FileFailure* failure) {
  if (!journal.fileExisted) {
    FileFailure removal;
    if (!RemoveFile(place.file, &removal) && !removal.Missing()) return Fail(failure, removal.error);
    return lock.Sync(failure);
  }
  const std::optional<FileHandle> file = FileHandle::OpenForReadingAndWriting(place.file, failure);
  if (!file) return false;
  const auto offset = static_cast<off_t>(journal.offset);
  std::vector<std::uint8_t> now(journal.oldBytes.size());
  const std::optional<std::size_t> got = file->ReadAt(offset, now, failure);
  if (!got) return false;
  now.resize(*got);
  const auto [first, end] = ChangedSpan(journal.oldBytes, now);
  const bool restored = first == end || file->WriteAt(offset + static_cast<off_t>(first),
                                                      std::span(journal.oldBytes).subspan(first, end - first), failure);
  return restored && file->TruncateTo(static_cast<off_t>(journal.oldLength), failure) && file->Sync(failure);
}

}  // namespace

bool JournalExists(const JournalPlace& place) {
  struct stat status{};
  return ::lstat(place.journal.c_str(), &status) == 0;
}

bool RollBackJournal(const JournalPlace& place, const FolderLock& lock, FileFailure* failure) {
  std::vector<std::uint8_t> bytes;
  {
    FileFailure openFailure;
    const std::optional<FileHandle> journalFile = FileHandle::OpenForReading(place.journal, &openFailure);
    if (!journalFile) return openFailure.Missing() || Fail(failure, openFailure.error);
    const std::optional<off_t> length = journalFile->Length(failure);
    if (!length) return false;
    bytes.resize(static_cast<std::size_t>(*length));
    const std::optional<std::size_t> got = journalFile->ReadAt(0, bytes, failure);
    if (!got) return false;
    bytes.resize(*got);
  }
  if (const std::optional<RecordJournal> journal = DecodeJournal(bytes)) {
    if (!Restore(place, lock, *journal, failure)) return false;
    PassWriteStep(WriteStep::kRolledBack);
  }
  FileFailure removal;
  if (!RemoveFile(place.journal, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return lock.Sync(failure);
}
