#pragma once
// Item files for tests: records of recognisable bytes, and "items.dat" of the current folder.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "item_record.h"
#include "testsupport/file_bytes.h"

// The bytes of a whole item file.
inline constexpr std::size_t kFileBytes = kItemRecordBytes * kItemCount;

// Record index of a file's bytes (which must hold it).
ItemRecord RecordAt(const std::vector<std::uint8_t>& bytes, int index);
// Every byte different from its neighbours, so that a byte moved or changed shows.
ItemRecord PatternRecord(std::uint8_t seed);

// "items.dat" of the current folder, whole.
std::vector<std::uint8_t> ReadItemFile();
void WriteItemFile(const std::vector<std::uint8_t>& bytes);
