#include "item_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/fatal_error.h"
#include "files/folder_lock.h"
#include "files/journal_recovery.h"
#include "files/journaled_write.h"
#include "files/lock_wait.h"
#include "files/opened_folder.h"
#include "item_file_name.h"

namespace {

off_t RecordOffset(int index) { return static_cast<off_t>(index) * static_cast<off_t>(kItemRecordBytes); }

// 99 blank records, each write checked and the whole flushed, so that a full disk or a file
// size limit shows here and not on the first save.
bool WriteBlankRecords(const FileHandle& file, FileFailure* failure) {
  const std::vector<std::uint8_t> blank(kItemRecordBytes * kItemCount, 0);
  return file.WriteAt(0, blank, failure) && file.Sync(failure);
}

constexpr std::chrono::milliseconds kLockRetry{20};

bool Refused(FileFailure* failure, std::string why) {
  if (failure) failure->refusal = std::move(why);
  return Fail(failure, EPERM);
}

bool Locked(const FileHandle& file, LockWaiting waiting, FileFailure* failure) {
  const auto deadline = std::chrono::steady_clock::now() + LockWait();
  FileFailure why;
  while (!file.LockForWriting(&why)) {
    if (!why.InUse() || waiting == LockWaiting::kNone || std::chrono::steady_clock::now() >= deadline) {
      if (failure) *failure = why;
      return false;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
  return true;
}

// The file's real name leads to the handle's file, and nothing else took the given name's place.
bool NameLeadsToFile(const FileHandle& file, const std::string& real, FileFailure* failure) {
  const std::optional<FileIdentity> held = file.Identity(failure);
  if (!held) return false;
  const std::optional<system_file::FileStatus> named = system_file::StatusAt(real);
  if (named && named->identity == *held) return true;
  return Refused(failure, "replaced or removed by another program meanwhile (nothing was saved into it)");
}

std::optional<ItemFile> Opened(FileHandle file, JournalPlace place, const char* path,
                               const std::optional<ItemFileName>& checked, LockWaiting waiting, bool created,
                               FileFailure* failure) {
  if (!Locked(file, waiting, failure) || !NameLeadsToFile(file, place.file, failure)) return std::nullopt;
  const std::optional<ItemFileName> now = ItemFileNameAt(path);
  if (checked && (!now || now->identity != checked->identity)) {
    Refused(failure, "replaced by another program while it was opened");
    return std::nullopt;
  }
  return ItemFile(std::move(file), std::move(place), created);
}

// Undoes a save that a crash or a failure cut short; false when that cannot be done. Without a
// journal there is nothing to undo, and a folder that is only read gets no lock file.
bool RolledBack(const JournalPlace& place, FileFailure* failure) {
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(place.folder, failure);
  if (!folder) return false;
  if (!JournalExists(place, *folder)) return true;
  const std::optional<FolderLock> lock = FolderLock::Take(place.folder, failure);
  return lock && RollBackJournal(place, *folder, failure);
}

}  // namespace

std::optional<ItemFile> TryOpenItemFile(const char* path, FileFailure* failure, LockWaiting waiting) {
  // Checked once; the opening then makes sure the name still stands as checked.
  const std::optional<ItemFileName> checked = ItemFileNameAt(path);
  if (checked && checked->foreignLinkOwner) {
    Refused(failure, "a symbolic link of " + *checked->foreignLinkOwner + ", another user: not followed");
    return std::nullopt;
  }
  std::optional<JournalPlace> place = JournalPlaceOf(path, failure);
  if (!place || !RolledBack(*place, failure)) return std::nullopt;
  FileFailure why;
  if (std::optional<FileHandle> existing = FileHandle::OpenForReadingAndWriting(place->file, &why)) {
    return Opened(std::move(*existing), std::move(*place), path, checked, waiting, false, failure);
  }
  // Anything at the name that is no regular file is not replaced.
  if (!why.Missing()) {
    if (failure) *failure = why;
    return std::nullopt;
  }
  std::optional<FileHandle> created = FileHandle::CreateNew(place->file, failure);
  if (!created) return std::nullopt;
  // Locked before it is filled: an editor that opens it meanwhile finds it in use.
  std::optional<ItemFile> file =
      Opened(std::move(*created), std::move(*place), path, std::nullopt, waiting, true, failure);
  if (file && !WriteBlankRecords(file->Handle(), failure)) {
    RemoveFile(file->Place().file);  // while still locked, so that no editor takes it up meanwhile
    return std::nullopt;
  }
  return file;
}

std::optional<ItemFile> OpenItemFile() {
  FileFailure why;
  std::optional<ItemFile> file = TryOpenItemFile(kItemFileName, &why);
  if (file || why.InUse()) return file;
  PrepareErrorScreen();
  std::printf("\n\nERROR: unable to open item file\n");
  std::exit(1);
}

bool ItemFileIsInUse(const char* path) {
  const std::optional<FileHandle> file = FileHandle::OpenForReading(path);
  return file && file->LockedElsewhere();
}

void ReadItem(const ItemFile& file, int index, ItemRecord& anItem) {
  const std::size_t done = file.Handle().ReadAt(RecordOffset(index), anItem).value_or(0);
  std::fill(anItem.begin() + static_cast<std::ptrdiff_t>(done), anItem.end(), 0);
}

bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem, Flush flush, FileFailure* failure) {
  if (flush == Flush::kNone) return file.Handle().WriteAt(RecordOffset(index), anItem, failure);
  return WriteItems(file, index, anItem, failure);
}

// A journal that an earlier failed save left (its rollback failed too) is rolled back first.
bool WriteItems(const ItemFile& file, int index, std::span<const std::uint8_t> records, FileFailure* failure) {
  const JournalPlace& place = file.Place();
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(place.folder, failure);
  const std::optional<FolderLock> lock = folder ? FolderLock::Take(place.folder, failure) : std::nullopt;
  return lock && RollBackJournal(place, *folder, failure) && NameLeadsToFile(file.Handle(), place.file, failure) &&
         WriteJournaled(place, *folder, file.Handle(), RecordOffset(index), records, false, failure) &&
         NameLeadsToFile(file.Handle(), place.file, failure);
}

void CloseItemFile(ItemFile& file) { file.Close(); }
