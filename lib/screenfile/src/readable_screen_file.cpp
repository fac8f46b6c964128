#include "screenfile/readable_screen_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "files/folder_lock.h"
#include "files/journal_recovery.h"
#include "files/lock_wait.h"

namespace {

constexpr int kRollBacksPerRead = 2;

bool RollBack(const JournalPlace& place, const OpenedFolder& folder, FileFailure* failure) {
  const std::optional<FolderLock> lock = FolderLock::Take(place.folder, failure);
  return lock && RollBackJournal(place, folder, failure);
}

// Released when the read is done: the lock is held for as short a time as the read needs.
class SharedHold {
 public:
  explicit SharedHold(const SystemHandle& lockFile) : lockFile_(lockFile) {}
  SharedHold(const SharedHold&) = delete;
  SharedHold& operator=(const SharedHold&) = delete;
  ~SharedHold() { system_file::UnlockFolder(lockFile_); }

 private:
  const SystemHandle& lockFile_;
};

}  // namespace

std::optional<ReadableScreenFile> ReadableScreenFile::Open(const std::string& path, FileFailure* failure) {
  std::optional<JournalPlace> place = JournalPlaceOf(path, nullptr);
  std::optional<OpenedFolder> opened = place ? OpenedFolder::Open(place->folder, nullptr) : std::nullopt;
  // A folder that cannot be read cannot be locked either, nor can a lock file that cannot be
  // opened: the file is read without the lock (and by its path where the folder cannot be opened).
  if (!opened) place.reset();
  std::optional<system_file::FolderLockFile> lock =
      place ? system_file::OpenFolderLock(place->folder, system_file::LockFileUse::kRead) : std::nullopt;
  if (place && JournalExists(*place, *opened) && !RollBack(*place, *opened, failure)) return std::nullopt;
  std::optional<FileHandle> file = opened ? opened->OpenFile(place->fileName, system_file::OpenMode::kRead, failure)
                                          : FileHandle::OpenForReading(path, failure);
  if (!file) return std::nullopt;
  return ReadableScreenFile(std::move(place), std::move(opened), std::move(lock), std::move(*file));
}

template <typename Read>
bool ReadableScreenFile::WhileShared(FileFailure* failure, const Read& read) const {
  if (!lock_) return read();
  if (!lock_->file.Open() && !system_file::OpenMadeLockFile(*lock_, place_->folder)) {
    // No writer has been here: there is nothing to lock, and a writer makes the lock file before
    // it changes anything, so a read after which there is still none saw no write.
    const bool done = read();
    if (!system_file::OpenMadeLockFile(*lock_, place_->folder)) return done;
  }
  // A journal that is back after its rollback is one more crashed write at most: another that
  // keeps coming is given up on, as a lock kept elsewhere.
  for (int rollBacks = 0; rollBacks <= kRollBacksPerRead; ++rollBacks) {
    if (!LockWithinWait(lock_->file, system_file::LockKind::kShared, failure)) return false;
    {
      const SharedHold hold(lock_->file);
      // No writer holds the exclusive lock now, so a journal here is one that a crash left.
      if (!JournalExists(*place_, *opened_)) return read();
    }
    if (!RollBack(*place_, *opened_, failure)) return false;
  }
  return Fail(failure, EWOULDBLOCK);
}

std::optional<std::int64_t> ReadableScreenFile::Length(FileFailure* failure) const {
  std::optional<std::int64_t> length;
  WhileShared(failure, [&] {
    length = file_.Length(failure);
    return length.has_value();
  });
  return length;
}

bool ReadableScreenFile::ReadNames(std::int16_t first, std::span<std::optional<NameField>> names,
                                   FileFailure* failure) const {
  return WhileShared(failure, [&] {
    std::ranges::fill(names, std::nullopt);
    const std::optional<std::int64_t> length = file_.Length(failure);
    for (std::size_t i = 0; length && i < names.size(); ++i) {
      const std::int64_t offset = EntryOffset(static_cast<std::int16_t>(first + i));
      if (offset + kScreenRecordSize > *length) break;
      NameField name{};
      if (file_.ReadAt(offset, name, failure) == name.size()) names[i] = name;
    }
    return true;
  });
}

std::optional<std::size_t> ReadableScreenFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes,
                                                      FileFailure* failure) const {
  std::optional<std::size_t> got;
  WhileShared(failure, [&] {
    got = file_.ReadAt(offset, bytes, failure);
    return got.has_value();
  });
  return got;
}
