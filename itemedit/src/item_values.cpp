/*
 * Turns a record into the cell texts of a table row and writes such cells back into a record. Both
 * directions go by the column's kind to its text, number or flag bytes, and a cell is parsed or
 * converted in full before a byte is written for it. ApplyRow works on a copy, puts the named
 * cells in first, holds raw back until they are all in, and assigns the copy to the caller's
 * record last, so a refusal at any cell leaves that record as it was.
 */
#include "item_values.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "console/cp437_text.h"
#include "input_quote.h"
#include "raw_bytes.h"

namespace {

// Cuts spaces only: a tab beside a number stays and makes ParseWhole refuse the cell, since
// from_chars skips no blanks itself. A cell of nothing but spaces gives an empty view, which
// counts as 0.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Decimal, within [smallest, largest]; empty is 0.
std::optional<std::string> ParseWhole(std::string_view cell, std::int64_t smallest, std::int64_t largest,
                                      std::int64_t& value) {
  const std::string_view text = Trimmed(cell);
  value = 0;
  if (text.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus, so "+5" stops at its first character and is refused
  // below.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  std::string range = " (";
  range += std::to_string(smallest);
  range += " to ";
  range += std::to_string(largest);
  range += ')';
  // "12x" stops at the x and is refused here. A number too long for 64 bits is still read to its
  // last digit, so it goes on to the range message instead.
  if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range)) {
    return QuotedInput(cell) + " is not a whole number" + range;
  }
  if (error == std::errc::result_out_of_range || value < smallest || value > largest) {
    return ShortenedInput(text, kQuotedCharacters) + " is out of range" + range;
  }
  return std::nullopt;
}

std::optional<std::string> SetNumber(ItemRecord& record, NumberFieldLayout field, std::string_view cell) {
  // The limits follow the field's width, so neither the cast nor WriteNumber cuts anything off:
  // 40000 for a 2-byte field is refused, where its low bytes would read back as -25536.
  const bool wide = field.bytes == 4;
  const std::int64_t smallest =
      wide ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int16_t>::min();
  const std::int64_t largest =
      wide ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int16_t>::max();
  std::int64_t value = 0;
  if (auto problem = ParseWhole(cell, smallest, largest, value)) return problem;
  WriteNumber(record, field, static_cast<std::int32_t>(value));
  return std::nullopt;
}

// Takes any byte value, not just 0 and 1, so that a flag ColumnValue printed as 7 comes back as 7.
std::optional<std::string> SetFlag(ItemRecord& record, std::size_t offset, std::string_view cell) {
  std::int64_t value = 0;
  if (auto problem = ParseWhole(cell, 0, std::numeric_limits<std::uint8_t>::max(), value)) return problem;
  record[offset] = static_cast<std::uint8_t>(value);
  return std::nullopt;
}

// The characters from the start of the room and their count to the length byte; the room past
// them keeps its bytes, as the form leaves it.
std::optional<std::string> SetText(ItemRecord& record, TextFieldLayout field, std::string_view cell) {
  const Cp437Conversion conversion = ConvertToCp437(cell);
  if (conversion.refusal) return conversion.refusal->Reason();
  const std::string& bytes = conversion.bytes;
  // Counted after the conversion: code page 437 has one byte for a character, so an "é" of two
  // UTF-8 bytes takes one place in the room. The check also keeps the copy below from running into
  // the next field.
  if (bytes.size() > static_cast<std::size_t>(field.room)) {
    return std::to_string(bytes.size()) + " characters, but the room holds " + std::to_string(field.room);
  }
  std::ranges::copy(bytes, record.begin() + static_cast<std::ptrdiff_t>(field.lengthOffset + 1));
  record[field.lengthOffset] = static_cast<std::uint8_t>(bytes.size());
  return std::nullopt;
}

std::optional<std::string> SetColumn(ItemRecord& record, const ItemColumn& column, std::string_view cell) {
  switch (column.kind) {
    case ItemColumn::Kind::kText: return SetText(record, column.text, cell);
    case ItemColumn::Kind::kNumber: return SetNumber(record, column.number, cell);
    case ItemColumn::Kind::kFlag: return SetFlag(record, column.flag, cell);
  }
  return std::nullopt;
}

// Raw speaks for every byte the named columns do not carry. A text's length byte counts as
// carried first; raw's own length byte then stands where it shows the same text.
void ApplyRaw(ItemRecord& record, const ItemRecord& raw) {
  for (const ItemColumn& column : ItemColumns()) {
    if (column.kind != ItemColumn::Kind::kText) continue;
    record[column.text.lengthOffset] = static_cast<std::uint8_t>(CarriedText(record, column.text).size());
  }
  // Taken after the named cells and the lengths above are in, because how far a text reaches
  // decides which bytes raw may still fill.
  const ByteMask carried = CarriedBytes(record);
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!carried[i]) record[i] = raw[i];
  }
  for (const ItemColumn& column : ItemColumns()) {
    // A zero here means that raw says nothing of the length, since a raw text gives only the bytes
    // it names and leaves the others zero.
    if (column.kind != ItemColumn::Kind::kText || raw[column.text.lengthOffset] == 0) continue;
    // Raw's length is tried on a copy. If another text would show, the copy is dropped and the
    // length set by the first loop stays.
    ItemRecord longer = record;
    longer[column.text.lengthOffset] = raw[column.text.lengthOffset];
    if (CarriedText(longer, column.text) == CarriedText(record, column.text)) record = longer;
  }
}

}  // namespace

std::string ColumnValue(const ItemRecord& record, const ItemColumn& column) {
  switch (column.kind) {
    case ItemColumn::Kind::kText: return Utf8OfCp437(CarriedText(record, column.text));
    case ItemColumn::Kind::kNumber: return std::to_string(ReadNumber(record, column.number));
    case ItemColumn::Kind::kFlag: return std::to_string(record[column.flag]);
  }
  return {};
}

std::string RawValue(const ItemRecord& record) { return FormatRawBytes(record, CarriedBytes(record)); }

std::optional<CellRefusal> ApplyRow(ItemRecord& record, std::span<const RowCell> cells) {
  ItemRecord next = record;
  std::optional<ItemRecord> raw;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const RowCell& cell = cells[i];
    if (cell.column == nullptr) {
      RawBytes parsed = ParseRawBytes(cell.text);
      // Raw is parsed in its turn, so a refusal carries its own cell index, but its bytes wait for
      // the end of the loop.
      if (parsed.problem) return CellRefusal{i, std::move(*parsed.problem)};
      raw = parsed.bytes;
    } else if (auto problem = SetColumn(next, *cell.column, cell.text)) {
      return CellRefusal{i, std::move(*problem)};
    }
  }
  // Raw may stand before the texts in the row, yet what it may write depends on the lengths they
  // end up with.
  if (raw) ApplyRaw(next, *raw);
  record = next;
  return std::nullopt;
}
