#pragma once
// "items.dat": a headerless sequence of ItemRecords, record i at byte i x 204, read and written
// whole and without any translation of bytes.

#include <optional>

#include "item_record.h"

inline constexpr const char* kItemFileName = "items.dat";

// The open file; closed when destroyed, if not before.
class ItemFile {
 public:
  explicit ItemFile(int descriptor) : descriptor_(descriptor) {}
  ItemFile(ItemFile&& other) noexcept;
  ItemFile& operator=(ItemFile&& other) noexcept;
  ItemFile(const ItemFile&) = delete;
  ItemFile& operator=(const ItemFile&) = delete;
  ~ItemFile();

  int Descriptor() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }
  void Close();

 private:
  int descriptor_;
};

// What opening the file found. Opened: the handle holds the file and the editor's lock on it.
// In use: another handle (another itemedit) holds the lock; nothing was written. Unusable: the
// file can be neither opened nor created, is no regular file, or could not be made whole.
enum class ItemFileStatus { kOpened, kInUse, kUnusable };

struct ItemFileOpening {
  ItemFileStatus status;
  ItemFile file;  // open only when kOpened
};

// Opens the file for reading and writing and locks it for as long as the handle lives; when it
// cannot be opened, creates it (never truncating one that exists) with 99 zero-filled records,
// checking every write. A file that cannot be made whole is removed again.
ItemFileOpening TryOpenItemFile(const char* path);
// The same for "items.dat" in the current directory; nothing when it is in use. When it is
// unusable, the fatal message on a cleared screen and exit status 1.
std::optional<ItemFile> OpenItemFile();
// Whether another handle holds the lock of an existing item file; touches nothing.
bool ItemFileIsInUse(const char* path);

// The record at index, whole. Bytes past the end of the file read as zero, so that a record the
// file does not hold yet starts blank.
void ReadItem(const ItemFile& file, int index, ItemRecord& anItem);

// kNone only to measure what the flush costs.
enum class Flush { kToDisk, kNone };
// Writes the whole record at index and flushes it to the disk; false when either failed or the
// write moved fewer than 204 bytes, and then the file is as it was. Writing past the end
// extends the file, and the gap before the record reads as zero bytes.
bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem, Flush flush = Flush::kToDisk);
void CloseItemFile(ItemFile& file);
