#pragma once
// A table of item records (as item_export.h writes it) read back into the records. Rows may be
// missing (those records stay as they are), come in any order, or hold only some columns (the
// others stay as they are); the header row names the columns, and "item" must be one of them,
// numbering the records from 1.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "csv_table.h"
#include "item_record.h"

struct ImportRefusal {
  CsvPlace place;
  std::string reason;
};

// The records with the table's rows written in, all or none: when the table is refused, the
// records are as they were.
std::optional<ImportRefusal> ImportCsv(std::string_view text, std::span<ItemRecord> records);
