#include "screenfile/journal_recovery.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "screenfile/record_journal.h"
#include "screenfile/screen_record.h"
#include "screenfile/system_file.h"
#include "screenfile/write_steps.h"

namespace {

using system_file::FileStatus;
using system_file::FileType;

constexpr std::int64_t kJournalFrame = 37 + 4;  // the header and the checksum around the kept bytes

// The most that a write of ours cuts a file by: a removed entry.
constexpr std::int64_t kMostCut = kScreenRecordSize;

// A journal keeps bytes from within the file's old length only, and that old length is at most
// one cut longer than the file now: no journal of this file is longer than this.
std::int64_t LongestJournal(const std::optional<FileStatus>& file) {
  return kJournalFrame + (file && file->type == FileType::kRegular ? file->size : 0) + kMostCut;
}

bool Refuse(const JournalPlace& place, std::string why, FileFailure* failure) {
  if (failure) failure->untrustedJournal = JournalRefusal{place.journal, std::move(why)};
  return false;
}

std::string Unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }

// kStopped: it is not applied, and failure says why.
enum class Found { kNothing, kJournal, kStopped };

// Reads the journal only when it is what a write of the file leaves: a regular file of one name,
// reached without following a link, of a trusted owner, no longer than a journal of this file may be.
Found ReadTrusted(const JournalPlace& place, const std::optional<FileStatus>& file, std::vector<std::uint8_t>& bytes,
                  FileFailure* failure) {
  // The name itself, never what a link there points to; a pipe opens without waiting for a writer.
  std::optional<system_file::OpenedFile> journal =
      system_file::OpenFile(place.journal, system_file::OpenMode::kReadNotFollowing);
  if (!journal) {
    if (errno == ENOENT) return Found::kNothing;
    Refuse(place, errno == ELOOP ? "a symbolic link" : Unreadable(errno), failure);
    return Found::kStopped;
  }
  const auto refused = [&](std::string why) {
    Refuse(place, std::move(why), failure);
    return Found::kStopped;
  };
  const FileStatus& status = journal->status;
  if (status.type != FileType::kRegular) return refused("not a regular file");
  if (status.links != 1) return refused("a file of several names (hard links)");
  // Whose journals are applied: the file's owner's, the system's, and the running user's own (who
  // could write those bytes into the file anyway, and whose write into another's shared file left it).
  if (!system_file::OwnerTrusted(journal->handle, place.file)) return refused("another user's");
  if (status.size > LongestJournal(file)) return refused("too long to be a journal");
  bytes.resize(static_cast<std::size_t>(status.size));
  const std::optional<std::size_t> got = system_file::ReadAt(journal->handle, 0, bytes);
  if (!got) {
    Fail(failure, errno);
    return Found::kStopped;
  }
  bytes.resize(*got);
  return Found::kJournal;
}

// What a write of ours leaves: bytes kept from inside the file as it was, and that old length
// inside the file now, unless the write cut the file (by one entry at most), whose journal then
// keeps every byte up to the old end, so that a rollback grows the file by kept bytes only.
bool Fits(const RecordJournal& journal, const std::optional<FileStatus>& file) {
  if (!journal.fileExisted) return journal.oldLength == 0 && journal.offset == 0 && journal.oldBytes.empty();
  if (!file || file->type != FileType::kRegular || journal.offset > journal.oldLength ||
      journal.oldBytes.size() > journal.oldLength - journal.offset) {
    return false;
  }
  const auto now = static_cast<std::uint64_t>(file->size);
  if (journal.oldLength <= now) return true;
  const bool keptToTheOldEnd = journal.offset + journal.oldBytes.size() == journal.oldLength;
  return keptToTheOldEnd && journal.offset <= now && journal.oldLength - now <= static_cast<std::uint64_t>(kMostCut);
}

// The bytes of kept that the file no longer holds as kept: the first and the end of that span.
std::pair<std::size_t, std::size_t> ChangedSpan(std::span<const std::uint8_t> kept, std::span<const std::uint8_t> now) {
  std::size_t first = 0;
  while (first < kept.size() && first < now.size() && kept[first] == now[first]) ++first;
  std::size_t end = kept.size();
  while (end > first && end <= now.size() && kept[end - 1] == now[end - 1]) --end;
  return {first, end};
}

// A creation is undone by removing the file it created, and no other: the one it names, or,
// before it could name it, the empty file that it had just created. A removed new file is on the
// disk before its journal goes.
bool RemoveCreated(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
                   const std::optional<FileStatus>& file, FileFailure* failure) {
  if (!file) return true;
  const bool created =
      journal.created.Known() ? file->identity == journal.created : file->type == FileType::kRegular && file->size == 0;
  if (!created) return true;
  FileFailure removal;
  if (!RemoveFile(place.file, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return lock.Sync(failure);
}

// Only the bytes that differ from the kept ones are written back, so that a rollback under the
// same file size limit as the write it undoes never writes further than that write got.
bool Restore(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
             const std::optional<FileStatus>& file, FileFailure* failure) {
  if (!journal.fileExisted) return RemoveCreated(place, lock, journal, file, failure);
  const std::optional<FileHandle> handle = FileHandle::OpenForReadingAndWriting(place.file, failure);
  if (!handle) return false;
  const auto offset = static_cast<std::int64_t>(journal.offset);
  std::vector<std::uint8_t> now(journal.oldBytes.size());
  const std::optional<std::size_t> got = handle->ReadAt(offset, now, failure);
  if (!got) return false;
  now.resize(*got);
  const auto [first, end] = ChangedSpan(journal.oldBytes, now);
  const bool restored =
      first == end || handle->WriteAt(offset + static_cast<std::int64_t>(first),
                                      std::span(journal.oldBytes).subspan(first, end - first), failure);
  return restored && handle->TruncateTo(static_cast<std::int64_t>(journal.oldLength), failure) && handle->Sync(failure);
}

}  // namespace

bool JournalExists(const JournalPlace& place) { return system_file::StatusAt(place.journal).has_value(); }

bool RollBackJournal(const JournalPlace& place, const FolderLock& lock, FileFailure* failure) {
  const std::optional<FileStatus> file = system_file::StatusAt(place.file);
  std::vector<std::uint8_t> bytes;
  switch (ReadTrusted(place, file, bytes, failure)) {
    case Found::kNothing: return true;
    case Found::kStopped: return false;
    case Found::kJournal: break;
  }
  if (const std::optional<RecordJournal> journal = DecodeJournal(bytes)) {
    if (!Fits(*journal, file)) return Refuse(place, "not one of this file: its length or offset does not fit", failure);
    if (!Restore(place, lock, *journal, file, failure)) return false;
    PassWriteStep(WriteStep::kRolledBack);
  }
  FileFailure removal;
  if (!RemoveFile(place.journal, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return lock.Sync(failure);
}
