#pragma once
// The records of an item file as text, one row (or object, or block) per record, numbered from 1:
// the item number, every named column (item_columns.h) and raw.

#include <span>
#include <string>

#include "item_record.h"

// How a CSV table writes its texts: guarded against spreadsheet formulas (csv_guard.h), or as
// they are, for tools that are no spreadsheet.
enum class CsvTexts { kGuarded, kPlain };

// A header row, then one row per record.
std::string ItemsAsCsv(std::span<const ItemRecord> records, CsvTexts texts = CsvTexts::kGuarded);
// An array of one object per record, one line each; numbers and flags as JSON numbers.
std::string ItemsAsJson(std::span<const ItemRecord> records);
// For reading and for diffs: per record a line "item: N", one "column: value" line per column,
// and an empty line.
std::string ItemsAsText(std::span<const ItemRecord> records);
