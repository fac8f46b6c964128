#pragma once
// A whole item file at once, for the commands that read or write all its records together: the
// 99 records (those the file does not hold read as zero bytes) and whatever lies past them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "item_file.h"
#include "item_record.h"
#include "screenfile/file_handle.h"

struct ItemFileImage {
  std::vector<ItemRecord> records = std::vector<ItemRecord>(kItemCount);
  std::vector<std::uint8_t> beyond;  // the bytes after record 99, kept as they are

  std::vector<std::uint8_t> Bytes() const;
};

std::optional<ItemFileImage> ReadItemFileImage(const std::string& path, FileFailure* failure);

// The image as the file's new contents, all or nothing: the whole new file is written beside it
// (its name and "-new"), flushed, given the old file's permissions and renamed over it, and the
// folder is flushed. A link is followed: the file it points to is replaced. When any step fails,
// the new file is removed and the old one is untouched. held, when given, is the old file as this
// program holds it open and locked; it is closed just before the rename where the system renames
// over no open file.
bool ReplaceItemFile(const std::string& path, const ItemFileImage& image, ItemFile* held, FileFailure* failure);
