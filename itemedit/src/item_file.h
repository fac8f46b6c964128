#pragma once
// "items.dat": a headerless sequence of ItemRecords, record i at byte i x 204, read and written
// whole and without any translation of bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "files/file_handle.h"
#include "files/journal_place.h"
#include "item_record.h"

inline constexpr const char* kItemFileName = "items.dat";

// The open file and where its journal lies; closed when destroyed, if not before.
class ItemFile {
 public:
  ItemFile() = default;
  ItemFile(FileHandle handle, JournalPlace place, bool created = false)
      : handle_(std::move(handle)), place_(std::move(place)), created_(created) {}

  bool IsOpen() const { return handle_.has_value(); }
  void Close() { handle_.reset(); }
  const FileHandle& Handle() const { return *handle_; }
  const JournalPlace& Place() const { return place_; }
  // Made by this opening, with 99 blank records, because there was none.
  bool Created() const { return created_; }

 private:
  std::optional<FileHandle> handle_;
  JournalPlace place_;
  bool created_ = false;
};

// The size of a whole item file: 99 records.
inline constexpr std::int64_t kItemFileBytes = static_cast<std::int64_t>(kItemRecordBytes) * kItemCount;

// How an opening meets another handle's lock: the form says at once that the file is in use; a
// table command waits for it as long as a screen file's folder lock is waited for (lock_wait.h).
enum class LockWaiting { kNone, kBounded };

// Rolls back first a save that a crash cut short (from the journal beside the file, as screen
// files are). Then opens the file for reading and writing and locks it for as long as the handle
// lives; when it cannot be opened, creates it (never truncating one that exists) with 99
// zero-filled records, checking every write. A file that cannot be made whole is removed again.
// A symbolic link at the name is followed only when it is the running user's or root's.
// None when the file cannot be used, and then *failure (when given) says why: InUse() when
// another handle (another itemedit) holds the lock, and nothing was written; otherwise the file
// can be neither opened nor created, is no regular file, is another user's link, was replaced
// while it was opened, could not be made whole, or a save that a crash cut short could not be
// rolled back.
std::optional<ItemFile> TryOpenItemFile(const char* path, FileFailure* failure = nullptr,
                                        LockWaiting waiting = LockWaiting::kNone);
// The same for "items.dat" in the current directory; nothing when it is in use. When it is
// unusable, the fatal message on a cleared screen and exit status 1.
std::optional<ItemFile> OpenItemFile();
// Whether another handle holds the lock of an existing item file; touches nothing.
bool ItemFileIsInUse(const char* path);

// The record at index, whole. Bytes past the end of the file read as zero, so that a record the
// file does not hold yet starts blank.
void ReadItem(const ItemFile& file, int index, ItemRecord& anItem);

// kNone, a plain write without journal or flush, only to measure what the all-or-nothing save
// costs.
enum class Flush { kToDisk, kNone };
// Writes the whole record at index all or nothing, as a screen file's record is written
// (files/journaled_write.h): false when it failed, and then the file is as it was, or, when
// even the rollback failed, its journal is left for the next opening to put the old record back.
// Writing past the end extends the file, and the gap before the record reads as zero bytes.
// Before it and after it the file's name must still lead to the file held: a file renamed over or
// removed meanwhile is not saved into unseen, and a save that went into one so replaced fails.
bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem, Flush flush = Flush::kToDisk,
               FileFailure* failure = nullptr);
// The same for whole records one after another from index, in one all-or-nothing write.
bool WriteItems(const ItemFile& file, int index, std::span<const std::uint8_t> records, FileFailure* failure);
void CloseItemFile(ItemFile& file);
