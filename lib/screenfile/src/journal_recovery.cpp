#include "screenfile/journal_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "screenfile/descriptor.h"
#include "screenfile/record_journal.h"
#include "screenfile/screen_record.h"
#include "screenfile/write_steps.h"

namespace {

constexpr off_t kJournalFrame = 37 + 4;  // the header and the checksum around the kept bytes

// The most that a write of ours cuts a file by: a removed entry.
constexpr off_t kMostCut = kScreenRecordSize;

// A journal keeps bytes from within the file's old length only, and that old length is at most
// one cut longer than the file now: no journal of this file is longer than this.
off_t LongestJournal(const std::optional<struct stat>& file) {
  return kJournalFrame + (file && S_ISREG(file->st_mode) ? file->st_size : 0) + kMostCut;
}

bool Refuse(const JournalPlace& place, std::string why, FileFailure* failure) {
  if (failure) failure->untrustedJournal = JournalRefusal{place.journal, std::move(why)};
  return false;
}

std::string Unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }

std::optional<struct stat> StatusOf(const std::string& path) {
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// kStopped: it is not applied, and failure says why.
enum class Found { kNothing, kJournal, kStopped };

// Whose journals are applied: the file's owner's, root's, and the running user's own (who could
// write those bytes into the file anyway, and whose write into another's shared file left it).
bool TrustedOwner(uid_t owner, const std::optional<struct stat>& file) {
  return owner == 0 || owner == ::geteuid() || (file && owner == file->st_uid);
}

// Reads the journal only when it is what a write of the file leaves: a regular file of one name,
// reached without following a link, of a trusted owner, no longer than a journal of this file may be.
Found ReadTrusted(const JournalPlace& place, const std::optional<struct stat>& file, std::vector<std::uint8_t>& bytes,
                  FileFailure* failure) {
  // Non-blocking, so that a pipe at the name does not wait for a writer.
  const Descriptor journal(::open(place.journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!journal.Open()) {
    if (errno == ENOENT) return Found::kNothing;
    Refuse(place, errno == ELOOP ? "a symbolic link" : Unreadable(errno), failure);
    return Found::kStopped;
  }
  struct stat status{};
  const auto refused = [&](std::string why) {
    Refuse(place, std::move(why), failure);
    return Found::kStopped;
  };
  if (::fstat(journal.Value(), &status) != 0) return refused(Unreadable(errno));
  if (!S_ISREG(status.st_mode)) return refused("not a regular file");
  if (status.st_nlink != 1) return refused("a file of several names (hard links)");
  if (!TrustedOwner(status.st_uid, file)) return refused("another user's");
  if (status.st_size > LongestJournal(file)) return refused("too long to be a journal");
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(journal.Value(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fail(failure, errno);
      return Found::kStopped;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return Found::kJournal;
}

// What a write of ours leaves: bytes kept from inside the file as it was, and that old length
// inside the file now, unless the write cut the file (by one entry at most), whose journal then
// keeps every byte up to the old end, so that a rollback grows the file by kept bytes only.
bool Fits(const RecordJournal& journal, const std::optional<struct stat>& file) {
  if (!journal.fileExisted) return journal.oldLength == 0 && journal.offset == 0 && journal.oldBytes.empty();
  if (!file || !S_ISREG(file->st_mode) || journal.offset > journal.oldLength ||
      journal.oldBytes.size() > journal.oldLength - journal.offset) {
    return false;
  }
  const auto now = static_cast<std::uint64_t>(file->st_size);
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
                   const std::optional<struct stat>& file, FileFailure* failure) {
  if (!file) return true;
  const bool created = journal.created.Known()
                           ? file->st_dev == journal.created.device && file->st_ino == journal.created.inode
                           : S_ISREG(file->st_mode) && file->st_size == 0;
  if (!created) return true;
  FileFailure removal;
  if (!RemoveFile(place.file, &removal) && !removal.Missing()) return Fail(failure, removal.error);
  return lock.Sync(failure);
}

// Only the bytes that differ from the kept ones are written back, so that a rollback under the
// same file size limit as the write it undoes never writes further than that write got.
bool Restore(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
             const std::optional<struct stat>& file, FileFailure* failure) {
  if (!journal.fileExisted) return RemoveCreated(place, lock, journal, file, failure);
  const std::optional<FileHandle> handle = FileHandle::OpenForReadingAndWriting(place.file, failure);
  if (!handle) return false;
  const auto offset = static_cast<off_t>(journal.offset);
  std::vector<std::uint8_t> now(journal.oldBytes.size());
  const std::optional<std::size_t> got = handle->ReadAt(offset, now, failure);
  if (!got) return false;
  now.resize(*got);
  const auto [first, end] = ChangedSpan(journal.oldBytes, now);
  const bool restored =
      first == end || handle->WriteAt(offset + static_cast<off_t>(first),
                                      std::span(journal.oldBytes).subspan(first, end - first), failure);
  return restored && handle->TruncateTo(static_cast<off_t>(journal.oldLength), failure) && handle->Sync(failure);
}

}  // namespace

bool JournalExists(const JournalPlace& place) { return StatusOf(place.journal).has_value(); }

bool RollBackJournal(const JournalPlace& place, const FolderLock& lock, FileFailure* failure) {
  const std::optional<struct stat> file = StatusOf(place.file);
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
