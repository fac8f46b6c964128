/*
 * Cuts single records out of a whole file's bytes, makes recognisable ones, and reads or writes
 * the file kItemFileName names in the current folder.
 */
#include "item_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "item_file.h"

ItemRecord RecordAt(const std::vector<std::uint8_t>& bytes, int index) {
  ItemRecord record{};
  const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(index) * static_cast<std::ptrdiff_t>(kItemRecordBytes);
  std::copy_n(start, kItemRecordBytes, record.begin());
  return record;
}

ItemRecord PatternRecord(std::uint8_t seed) {
  ItemRecord record{};
  // The cast wraps at 256: seed 250 gives 251, 2, 9.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(seed + i * 7 + 1);
  return record;
}

std::vector<std::uint8_t> ReadItemFile() { return ReadBytes(kItemFileName); }

void WriteItemFile(const std::vector<std::uint8_t>& bytes) { WriteBytes(kItemFileName, bytes); }
