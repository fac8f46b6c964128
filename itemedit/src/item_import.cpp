/*
 * Checks rows of named fields and writes them into a working copy of the records, stopping at the
 * first refusal and its place. Columns must succeed before Row is called, and Finish, which alone
 * changes the caller's records, belongs after the last accepted row. Columns may be called again
 * between rows; the item numbers already seen still count, so an item given under an earlier
 * header is refused as well. ImportCsv runs these steps with one header for the whole table.
 */
#include "item_import.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "csv_guard.h"
#include "input_quote.h"
#include "item_columns.h"
#include "item_values.h"

namespace {

// The largest std::size_t, which no field index reaches.
constexpr std::size_t kNoItemColumn = static_cast<std::size_t>(-1);

}  // namespace

// What the header row says each field is.
struct TableImport::Header {
  std::size_t item = kNoItemColumn;
  std::vector<const ItemColumn*> columns;  // null for the item number and for raw
  // Runs parallel to columns, one entry per header field. A null column is raw when this is true,
  // and the item number when it is false.
  std::vector<bool> raw;
};

namespace {

using Header = TableImport::Header;

std::string ColumnNames() {
  std::string names(kItemNumberColumn);
  for (const ItemColumn& column : ItemColumns()) names += ", " + std::string(column.name);
  return names + ", " + std::string(kRawColumn);
}

// Needs at least one field, since a missing item column is reported at the place of the first.
std::optional<ImportRefusal> ReadHeader(const CsvRecord& fields, Header& header) {
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& name = fields[i].text;
    if (!seen.emplace(name, i).second)
      return ImportRefusal{fields[i].place, "column " + QuotedInput(name) + " is named twice"};
    const ItemColumn* column = FindItemColumn(name);
    const bool raw = name == kRawColumn;
    if (name == kItemNumberColumn) {
      header.item = i;
    } else if (column == nullptr && !raw) {
      return ImportRefusal{fields[i].place,
                           QuotedInput(name) + " is no column of the item table (" + ColumnNames() + ")"};
    }
    header.columns.push_back(column);
    header.raw.push_back(raw);
  }
  if (header.item == kNoItemColumn) {
    return ImportRefusal{fields.front().place, "the header row has no column \"item\" for the item numbers"};
  }
  return std::nullopt;
}

bool Blank(const CsvRecord& fields) {
  return std::ranges::all_of(fields, [](const CsvField& field) { return field.text.empty(); });
}

// The whole text must be the number: "12x" leaves a rest, " 12" and "+12" do not parse, and a
// value too large for int sets error. Numbers below 1 are ruled out before the cast to an unsigned
// type, where a negative one would turn huge.
std::optional<int> ItemNumber(std::string_view text, std::size_t count) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1 ||
      static_cast<std::size_t>(number) > count) {
    return std::nullopt;
  }
  return number;
}

std::optional<ImportRefusal> ReadRow(const CsvRecord& fields, const Header& header, TableImport::Texts texts,
                                     std::span<ItemRecord> records, std::map<int, int>& lines) {
  // Comes first because the header's entries are looked up by field index below.
  if (fields.size() != header.columns.size()) {
    return ImportRefusal{fields.front().place, std::to_string(fields.size()) + " fields, but the header row has " +
                                                   std::to_string(header.columns.size())};
  }
  const CsvField& itemField = fields[header.item];
  const std::optional<int> item = ItemNumber(itemField.text, records.size());
  if (!item) {
    return ImportRefusal{itemField.place, "item " + QuotedInput(itemField.text) + " is not a number from 1 to " +
                                              std::to_string(records.size())};
  }
  // emplace leaves an existing entry alone, so a repeated item still finds the line of its first
  // row.
  if (const auto [first, fresh] = lines.emplace(*item, itemField.place.line); !fresh) {
    return ImportRefusal{itemField.place, "item " + std::to_string(*item) + " is given twice (first on line " +
                                              std::to_string(first->second) + ")"};
  }
  std::vector<RowCell> cells;
  // The item number gets no cell, so cell and field indexes drift apart: with the item in field 0,
  // cell 0 is field 1. This leads a refused cell back to its place in the input.
  std::vector<std::size_t> fieldOfCell;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (header.columns[i] == nullptr && !header.raw[i]) continue;
    const bool text = header.columns[i] != nullptr && header.columns[i]->kind == ItemColumn::Kind::kText;
    const std::string_view cell = fields[i].text;
    cells.push_back({header.columns[i], text && texts == TableImport::Texts::kGuarded ? UnguardedText(cell) : cell});
    fieldOfCell.push_back(i);
  }
  // Items count from 1 and records from 0. The row's cells are handed over together, and a refusal
  // names its cell by index.
  if (std::optional<CellRefusal> refusal = ApplyRow(records[static_cast<std::size_t>(*item - 1)], cells)) {
    const CellRefusal& why = *refusal;
    const RowCell& cell = cells[why.cell];
    const std::string name = cell.column != nullptr ? std::string(cell.column->name) : std::string(kRawColumn);
    return ImportRefusal{fields[fieldOfCell[why.cell]].place, name + ": " + why.reason};
  }
  return std::nullopt;
}

}  // namespace

// The span is kept and written to by Finish, so the caller's records must outlive the import.
TableImport::TableImport(std::span<ItemRecord> records, Texts texts)
    : records_(records), texts_(texts), next_(records.begin(), records.end()), header_(std::make_unique<Header>()) {}

// Defined here, where Header is complete, as std::unique_ptr needs it to be for deleting.
TableImport::~TableImport() = default;

// Starts from an empty header, or the names would be added to those of the call before. After a
// refusal the header may be half filled and is not fit for Row.
std::optional<ImportRefusal> TableImport::Columns(const CsvRecord& names) {
  *header_ = Header{};
  return ReadHeader(names, *header_);
}

std::optional<ImportRefusal> TableImport::Row(const CsvRecord& fields) {
  // Tested before the field count, so that an empty line in a table of several columns is not
  // refused for having too few fields.
  if (Blank(fields)) return std::nullopt;
  return ReadRow(fields, *header_, texts_, next_, lines_);
}

void TableImport::Finish() { std::ranges::copy(next_, records_.begin()); }

std::optional<ImportRefusal> ImportCsv(std::string_view text, std::span<ItemRecord> records) {
  const CsvTable table = ReadCsv(text);
  if (table.refusal) return ImportRefusal{table.refusal->place, table.refusal->reason};
  // Also keeps an empty first record from reaching ReadHeader.
  if (table.records.empty() || Blank(table.records.front())) {
    return ImportRefusal{{}, "no header row (the columns are " + ColumnNames() + ")"};
  }
  TableImport import(records, TableImport::Texts::kGuarded);
  if (auto refusal = import.Columns(table.records.front())) return refusal;
  // Record 0 is the header. Returning on a refusal drops the working copy, and the caller's
  // records stay untouched.
  for (std::size_t i = 1; i < table.records.size(); ++i) {
    if (auto refusal = import.Row(table.records[i])) return refusal;
  }
  import.Finish();
  return std::nullopt;
}
