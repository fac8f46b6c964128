#include "item_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "console/fatal_error.h"
#include "screenfile/folder_lock.h"
#include "screenfile/journal_recovery.h"
#include "screenfile/journaled_write.h"

namespace {

off_t RecordOffset(int index) { return static_cast<off_t>(index) * static_cast<off_t>(kItemRecordBytes); }

// 99 blank records, each write checked and the whole flushed, so that a full disk or a file
// size limit shows here and not on the first save.
bool WriteBlankRecords(const FileHandle& file, FileFailure* failure) {
  const std::vector<std::uint8_t> blank(kItemRecordBytes * kItemCount, 0);
  return file.WriteAt(0, blank, failure) && file.Sync(failure);
}

std::optional<ItemFile> Opened(FileHandle file, JournalPlace place, bool created, FileFailure* failure) {
  if (!file.LockForWriting(failure)) return std::nullopt;
  return ItemFile(std::move(file), std::move(place), created);
}

// Undoes a save that a crash or a failure cut short; false when that cannot be done.
bool RolledBack(const JournalPlace& place, FileFailure* failure) {
  const std::optional<FolderLock> lock = FolderLock::Take(place.folder, failure);
  return lock && RollBackJournal(place, *lock, failure);
}

}  // namespace

std::optional<ItemFile> TryOpenItemFile(const char* path, FileFailure* failure) {
  std::optional<JournalPlace> place = JournalPlaceOf(path, failure);
  if (!place || !RolledBack(*place, failure)) return std::nullopt;
  FileFailure why;
  if (std::optional<FileHandle> existing = FileHandle::OpenForReadingAndWriting(place->file, &why)) {
    return Opened(std::move(*existing), std::move(*place), false, failure);
  }
  // Anything at the name that is no regular file is not replaced.
  if (!why.Missing()) {
    if (failure) *failure = why;
    return std::nullopt;
  }
  std::optional<FileHandle> created = FileHandle::CreateNew(place->file, failure);
  if (!created) return std::nullopt;
  // Locked before it is filled: an editor that opens it meanwhile finds it in use.
  std::optional<ItemFile> file = Opened(std::move(*created), std::move(*place), true, failure);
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

// A journal that an earlier failed save left (its rollback failed too) is rolled back first.
bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem, Flush flush, FileFailure* failure) {
  if (flush == Flush::kNone) return file.Handle().WriteAt(RecordOffset(index), anItem, failure);
  const std::optional<FolderLock> lock = FolderLock::Take(file.Place().folder, failure);
  return lock && RollBackJournal(file.Place(), *lock, failure) &&
         WriteJournaled(file.Place(), *lock, file.Handle(), RecordOffset(index), anItem, false, failure);
}

void CloseItemFile(ItemFile& file) { file.Close(); }
