#pragma once
// A whole item file at once, for the commands that read or write all its records together: the
// 99 records (those the file does not hold read as zero bytes) and whatever lies past them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_handle.h"
#include "item_file.h"
#include "item_record.h"

struct ItemFileImage {
  std::vector<ItemRecord> records = std::vector<ItemRecord>(kItemCount);
  std::vector<std::uint8_t> beyond;          // the bytes after record 99, kept as they are
  std::int64_t fileLength = kItemFileBytes;  // of the file it was read from

  std::vector<std::uint8_t> Bytes() const;
};

// Opened by name, for reading only (a save that a crash cut short is rolled back first).
std::optional<ItemFileImage> ReadItemFileImage(const std::string& path, FileFailure* failure);
// From a file held open.
std::optional<ItemFileImage> ReadItemFileImage(const FileHandle& file, FileFailure* failure);

// The records of next that differ from before, written into the file in place, all or nothing,
// in one journaled write from the first of them to the last (item_file.h): the file stays the
// same file, with its owner, permissions, links and attributes. Nothing is written, and nothing
// flushed, when no record differs.
bool WriteChangedItems(const ItemFile& file, const ItemFileImage& before, const ItemFileImage& next,
                       FileFailure* failure);
