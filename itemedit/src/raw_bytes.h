#pragma once
// The "raw" column: the bytes of a record that the named columns do not carry (reserved bytes,
// the room past a text, a length byte that says more than its text shows). Each run of non-zero
// bytes is written as its offset in the record (decimal, as the record's layout counts), "=" and
// its bytes in hexadecimal, the runs separated by spaces: "76=ff 167=0a0b". All zero: empty.

#include <optional>
#include <string>
#include <string_view>

#include "item_columns.h"
#include "item_record.h"

std::string FormatRawBytes(const ItemRecord& record, const ByteMask& carried);

// The bytes a raw text gives, every other byte zero; or why it gives none.
struct RawBytes {
  ItemRecord bytes{};
  std::optional<std::string> problem;
};
RawBytes ParseRawBytes(std::string_view text);
