#include "screenfile/journal_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "screenfile/record_journal.h"
#include "screenfile/write_steps.h"

namespace {

bool Fail(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return false;
}

bool Restore(const JournalPlace& place, const RecordJournal& journal, FileFailure* failure) {
  if (!journal.fileExisted) {
    return ::unlink(place.file.c_str()) == 0 || errno == ENOENT || Fail(failure, errno);
  }
  const std::optional<FileHandle> file = FileHandle::OpenForReadingAndWriting(place.file, failure);
  if (!file) return false;
  const auto offset = static_cast<off_t>(journal.offset);
  if (!file->WriteAt(offset, journal.oldBytes) || !file->TruncateTo(static_cast<off_t>(journal.oldLength)) ||
      !file->Sync()) {
    return Fail(failure, errno);
  }
  return true;
}

}  // namespace

bool JournalExists(const JournalPlace& place) {
  struct stat status {};
  return ::lstat(place.journal.c_str(), &status) == 0;
}

bool RollBackJournal(const JournalPlace& place, const FolderLock& lock, FileFailure* failure) {
  std::vector<std::uint8_t> bytes;
  {
    FileFailure openFailure;
    const std::optional<FileHandle> journalFile = FileHandle::OpenForReading(place.journal, &openFailure);
    if (!journalFile) return openFailure.Missing() || Fail(failure, openFailure.error);
    const std::optional<off_t> length = journalFile->Length();
    if (!length) return Fail(failure, errno);
    bytes.resize(static_cast<std::size_t>(*length));
    const std::optional<std::size_t> got = journalFile->ReadAt(0, bytes);
    if (!got) return Fail(failure, errno);
    bytes.resize(*got);
  }
  if (const std::optional<RecordJournal> journal = DecodeJournal(bytes)) {
    if (!Restore(place, *journal, failure)) return false;
    PassWriteStep(WriteStep::kRolledBack);
  }
  if (::unlink(place.journal.c_str()) != 0 && errno != ENOENT) return Fail(failure, errno);
  return lock.Sync() || Fail(failure, errno);
}
