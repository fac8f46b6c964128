// The item table's reader on any text: the table is refused and the records stay as they were,
// or every value it gives comes back when the records it wrote are exported again (texts as
// typed, less the one quote that guards a formula-like text, numbers and flags as their value, raw's bytes wherever no
// named column carries them), and that export imports to the same records.
//
// Input: the text of a table, imported over 99 records of fixed random bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "csv_guard.h"
#include "csv_table.h"
#include "item_columns.h"
#include "item_export.h"
#include "item_import.h"
#include "item_table_fuzzing.h"
#include "item_values.h"
#include "raw_bytes.h"

namespace {

using Records = std::vector<ItemRecord>;

std::int64_t WholeValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  return std::stoll(std::string(text.substr(first)));
}

void CheckCell(const ItemRecord& record, std::string_view name, const std::string& given) {
  if (name == kRawColumn) {
    const ByteMask carried = CarriedBytes(record);
    ItemRecord expected = ParseRawBytes(given).bytes;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (carried[i]) expected[i] = 0;
    }
    Require(ParseRawBytes(RawValue(record)).bytes == expected);
    return;
  }
  const ItemColumn* column = FindItemColumn(name);
  if (column == nullptr) return;  // the item number
  const std::string value = ColumnValue(record, *column);
  if (column->kind == ItemColumn::Kind::kText) {
    Require(value == UnguardedText(given));
  } else {
    Require(std::stoll(value) == WholeValue(given));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Records starting = StartingRecords();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Records records = starting;
  if (ImportCsv(text, records)) {
    Require(records == starting);
    return 0;
  }
  const CsvTable table = ReadCsv(text);
  const CsvRecord& header = table.records.front();
  std::size_t item = 0;
  while (header[item].text != kItemNumberColumn) ++item;
  for (std::size_t row = 1; row < table.records.size(); ++row) {
    const CsvRecord& fields = table.records[row];
    if (std::ranges::all_of(fields, [](const CsvField& field) { return field.text.empty(); })) continue;
    const ItemRecord& record = records[static_cast<std::size_t>(std::stoi(fields[item].text) - 1)];
    for (std::size_t i = 0; i < fields.size(); ++i) CheckCell(record, header[i].text, fields[i].text);
  }
  Records again(kItemCount);
  Require(!ImportCsv(ItemsAsCsv(records), again) && again == records);
  return 0;
}
