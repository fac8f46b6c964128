#include "files/journal_recovery.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/record_journal.h"
#include "files/system_file.h"
#include "files/write_steps.h"

namespace {

using system_file::FileStatus;
using system_file::FileType;

constexpr std::int64_t kJournalFrame = 37 + 4;  // the header and the checksum around the kept bytes

// A journal keeps bytes from within the file's old length only, and that old length is at most
// one cut longer than the file now: no journal of this file is longer than this.
std::int64_t LongestJournal(const std::optional<FileStatus>& file) {
  return kJournalFrame + (file && file->type == FileType::kRegular ? file->size : 0) + kLongestJournaledCut;
}

bool Refuse(const JournalPlace& place, std::string why, FileFailure* failure) {
  if (failure) failure->untrustedJournal = JournalRefusal{place.journal, std::move(why)};
  return false;
}

std::string Unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }

// The file as the journal finds it, opened once: none where the name is missing; a status of no
// regular file where a link or anything else is there. A file this user may read but not write
// is opened for reading, and unwritable says why it cannot be restored.
struct FileNow {
  std::optional<FileHandle> handle;
  std::optional<FileStatus> status;
  int unwritable = 0;
};

std::optional<FileNow> OpenFileNow(const JournalPlace& place, const OpenedFolder& folder, FileFailure* failure) {
  FileNow now;
  FileFailure why;
  now.handle = folder.OpenFile(place.fileName, system_file::OpenMode::kReadWrite, &why);
  if (!now.handle && (why.error == EACCES || why.error == EROFS)) {
    now.unwritable = why.error;
    now.handle = folder.OpenFile(place.fileName, system_file::OpenMode::kRead, &why);
  }
  if (now.handle) {
    now.status = now.handle->Status(failure);
    if (!now.status) return std::nullopt;
  } else if (why.error == ELOOP || why.error == EISDIR || why.error == ENXIO || why.error == 0) {
    now.status = FileStatus{};
  } else if (why.error != ENOENT) {
    Fail(failure, why.error);
    return std::nullopt;
  }
  return now;
}

// Reads the journal only when it is what a write of the file leaves: a regular file of one name,
// reached without following a link, of a trusted owner, no longer than a journal of this file may
// be; false, with the reason in failure, when it is not applied.
bool ReadTrusted(const JournalPlace& place, const system_file::OpenedFile& journal, const FileNow& file,
                 std::vector<std::uint8_t>& bytes, FileFailure* failure) {
  const auto refused = [&](std::string why) { return Refuse(place, std::move(why), failure); };
  const FileStatus& status = journal.status;
  if (status.type != FileType::kRegular) return refused("not a regular file");
  if (status.links != 1) return refused("a file of several names (hard links)");
  // Whose journals are applied: the file's owner's, the system's, and the running user's own (who
  // could write those bytes into the file anyway, and whose write into another's shared file left it).
  const bool trusted =
      file.handle ? file.handle->TrustsJournalOf(journal.handle) : system_file::OwnerTrusted(journal.handle, nullptr);
  if (!trusted) return refused("another user's");
  if (status.size > LongestJournal(file.status)) return refused("too long to be a journal");
  bytes.resize(static_cast<std::size_t>(status.size));
  const std::optional<std::size_t> got = system_file::ReadAt(journal.handle, 0, bytes);
  if (!got) return Fail(failure, errno);
  bytes.resize(*got);
  return true;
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
  return keptToTheOldEnd && journal.offset <= now &&
         journal.oldLength - now <= static_cast<std::uint64_t>(kLongestJournaledCut);
}

// The bytes of kept that the file no longer holds as kept: the first and the end of that span.
std::pair<std::size_t, std::size_t> ChangedSpan(std::span<const std::uint8_t> kept, std::span<const std::uint8_t> now) {
  std::size_t first = 0;
  while (first < kept.size() && first < now.size() && kept[first] == now[first]) ++first;
  std::size_t end = kept.size();
  while (end > first && end <= now.size() && kept[end - 1] == now[end - 1]) --end;
  return {first, end};
}

// A creation is undone by removing the file it created, and no other: the one its journal names,
// checked on the opened file, removed from the opened folder. Before the journal could name it,
// nothing is removed: whatever is at the name may be another's.
bool RemoveCreated(const JournalPlace& place, const OpenedFolder& folder, FileIdentity created, const FileNow& file,
                   FileFailure* failure) {
  if (!file.status) return true;
  if (!created.Known()) {
    if (file.status->type != FileType::kRegular) return true;
    if (folder.Remove(place.journalName, failure) && folder.Sync(failure)) {
      Refuse(place, "it names no file that it created, so " + place.file + " was left as it is", failure);
    }
    return false;
  }
  if (file.status->identity != created) return true;
  FileFailure removal;
  if (!folder.Remove(place.fileName, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return folder.Sync(failure);
}

// Only the bytes that differ from the kept ones are written back, so that a rollback under the
// same file size limit as the write it undoes never writes further than that write got.
bool Restore(const JournalPlace& place, const OpenedFolder& folder, const RecordJournal& journal, const FileNow& file,
             FileIdentity created, FileFailure* failure) {
  if (!journal.fileExisted) {
    return RemoveCreated(place, folder, journal.created.Known() ? journal.created : created, file, failure);
  }
  if (file.unwritable != 0) return Fail(failure, file.unwritable);
  const FileHandle& handle = *file.handle;
  const auto offset = static_cast<std::int64_t>(journal.offset);
  std::vector<std::uint8_t> now(journal.oldBytes.size());
  const std::optional<std::size_t> got = handle.ReadAt(offset, now, failure);
  if (!got) return false;
  now.resize(*got);
  const auto [first, end] = ChangedSpan(journal.oldBytes, now);
  const bool restored =
      first == end || handle.WriteAt(offset + static_cast<std::int64_t>(first),
                                     std::span(journal.oldBytes).subspan(first, end - first), failure);
  return restored && handle.TruncateTo(static_cast<std::int64_t>(journal.oldLength), failure) && handle.Sync(failure);
}

}  // namespace

bool JournalExists(const JournalPlace& place, const OpenedFolder& folder) {
  return folder.StatusOf(place.journalName).has_value();
}

bool RollBackJournal(const JournalPlace& place, const OpenedFolder& folder, FileFailure* failure,
                     FileIdentity created) {
  // The name itself, never what a link there points to; a pipe opens without waiting for a writer.
  const std::optional<system_file::OpenedFile> journal =
      system_file::OpenIn(folder.System(), place.journalName, system_file::OpenMode::kRead);
  if (!journal) {
    if (errno == ENOENT) return true;
    return Refuse(place, errno == ELOOP ? "a symbolic link" : Unreadable(errno), failure);
  }
  const std::optional<FileNow> file = OpenFileNow(place, folder, failure);
  if (!file) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadTrusted(place, *journal, *file, bytes, failure)) return false;
  if (const std::optional<RecordJournal> decoded = DecodeJournal(bytes)) {
    if (!Fits(*decoded, file->status)) {
      return Refuse(place, "not one of this file: its length or offset does not fit", failure);
    }
    if (!Restore(place, folder, *decoded, *file, created, failure)) return false;
    PassWriteStep(WriteStep::kRolledBack);
  }
  FileFailure removal;
  if (!folder.Remove(place.journalName, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return folder.Sync(failure);
}
