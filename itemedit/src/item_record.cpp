/*
 * Reads and writes the fields of a record in place, at the offsets the caller's layout gives.
 * Offsets are not checked here, so a layout must lie within the record.
 */
#include "item_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

std::int32_t ReadNumber(const ItemRecord& record, NumberFieldLayout field) {
  std::uint32_t value = 0;
  // Starts at the highest byte: FE FF becomes 0xFFFE, which the cast to int16_t below turns into
  // -2.
  for (int i = field.bytes - 1; i >= 0; --i) value = value << 8 | record[field.offset + static_cast<std::size_t>(i)];
  if (field.bytes == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

void WriteNumber(ItemRecord& record, NumberFieldLayout field, std::int32_t value) {
  // Shifted as unsigned, lowest byte first; -2 in two bytes is written FE FF.
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < field.bytes; ++i) {
    record[field.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits & 0xFF);
    bits >>= 8;
  }
}

int ShownLength(const ItemRecord& record, TextFieldLayout field) {
  return std::min<int>(record[field.lengthOffset], field.room);
}

const std::uint8_t* RoomOf(const ItemRecord& record, TextFieldLayout field) {
  return record.data() + field.lengthOffset + 1;
}

bool FlagSet(const ItemRecord& record, std::size_t flagOffset) { return record[flagOffset] != 0; }

void ToggleFlag(ItemRecord& record, std::size_t flagOffset) {
  record[flagOffset] = FlagSet(record, flagOffset) ? 0 : 1;
}
