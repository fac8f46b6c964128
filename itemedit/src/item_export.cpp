/*
 * Turns records into CSV, JSON or plain text, built up as a string in memory and returned. All
 * three writers go through EachValue, which hands a visitor each value's name, its text and its
 * column. The CSV header comes from the same walk as the rows, so headings and cells stay in step.
 */
#include "item_export.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv_guard.h"
#include "csv_table.h"
#include "item_columns.h"
#include "item_values.h"

namespace {

// Each record's values in the columns' order, item number first and raw last.
template <typename Visit>
void EachValue(const ItemRecord& record, int item, Visit visit) {
  // The item number and raw are no entries of ItemColumns, so they come with a null column; a
  // visitor must test for that before it reads the kind.
  visit(kItemNumberColumn, std::to_string(item), nullptr);
  for (const ItemColumn& column : ItemColumns()) visit(column.name, ColumnValue(record, column), &column);
  visit(kRawColumn, RawValue(record), nullptr);
}

}  // namespace

std::string ItemsAsCsv(std::span<const ItemRecord> records, CsvTexts texts) {
  std::vector<std::string> header;
  // A blank record is walked for its names alone, so the header row is written even when there are
  // no records.
  EachValue(ItemRecord{}, 0,
            [&](std::string_view name, const std::string&, const ItemColumn*) { header.emplace_back(name); });
  std::string text = CsvRecordText(header);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::vector<std::string> row;
    EachValue(records[i], static_cast<int>(i + 1),
              [&](std::string_view, const std::string& value, const ItemColumn* column) {
                // Only text columns are guarded; numbers, flags, the item number and raw are
                // written unaltered.
                const bool isText = column != nullptr && column->kind == ItemColumn::Kind::kText;
                row.push_back(isText && texts == CsvTexts::kGuarded ? GuardedText(value) : value);
              });
    text += CsvRecordText(row);
  }
  return text;
}

std::string ItemsAsJson(std::span<const ItemRecord> records) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    nlohmann::ordered_json object;
    EachValue(records[i], static_cast<int>(i + 1),
              [&](std::string_view name, const std::string& value, const ItemColumn* column) {
                const bool isText = column != nullptr && column->kind == ItemColumn::Kind::kText;
                // Raw has a null column like the item number, so only the test of its name keeps
                // it away from std::stoll.
                if (isText || name == kRawColumn) {
                  object[std::string(name)] = value;
                } else {
                  object[std::string(name)] = std::stoll(value);
                }
              });
    // A comma follows each object but the last; no records at all give "[" and "]" on two lines.
    text += "  " + object.dump() + (i + 1 < records.size() ? ",\n" : "\n");
  }
  return text + "]\n";
}

std::string ItemsAsText(std::span<const ItemRecord> records) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    EachValue(records[i], static_cast<int>(i + 1),
              [&](std::string_view name, const std::string& value, const ItemColumn*) {
                text += std::string(name) + ':' + (value.empty() ? "" : " " + value) + '\n';
              });
    text += '\n';
  }
  return text;
}
