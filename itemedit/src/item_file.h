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

// Opens the file for reading and writing; when that fails, creates it (never truncating one that
// exists) with 99 zero-filled records. Nothing when it can be neither opened nor created.
std::optional<ItemFile> TryOpenItemFile(const char* path);
// The same for "items.dat" in the current directory; when it fails, the fatal message on a
// cleared screen and exit status 1.
ItemFile OpenItemFile();

// The record at index, whole. Bytes past the end of the file read as zero, so that a record the
// file does not hold yet starts blank.
void ReadItem(const ItemFile& file, int index, ItemRecord& anItem);
// Writes the whole record at index; false when it failed or wrote fewer than 204 bytes. Writing
// past the end extends the file, and the gap before the record reads as zero bytes.
bool WriteItem(const ItemFile& file, int index, const ItemRecord& anItem);
void CloseItemFile(ItemFile& file);
