#pragma once
// What the item table's fuzz targets share: the records a table is imported over, and the check
// that ends the run with a crash libFuzzer reports.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "item_record.h"

// 99 records of fixed random bytes.
inline std::vector<ItemRecord> StartingRecords() {
  std::mt19937 random(437);
  std::vector<ItemRecord> records(kItemCount);
  for (ItemRecord& record : records) {
    for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(random());
  }
  return records;
}

inline void Require(bool condition) {
  if (!condition) std::abort();
}
