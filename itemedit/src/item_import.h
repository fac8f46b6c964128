#pragma once
// A table of item records (as item_export.h writes it) read back into the records. Rows may be
// missing (those records stay as they are), come in any order, or hold only some columns (the
// others stay as they are); the header row names the columns, and "item" must be one of them,
// numbering the records from 1.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv_table.h"
#include "item_record.h"

struct ImportRefusal {
  CsvPlace place;
  std::string reason;
};

// Rows written into a copy of the records, each under the column names last given; the records
// themselves change only when all rows are in. Texts of a guarded table lose one leading '
// (csv_guard.h).
class TableImport {
 public:
  enum class Texts { kAsTheyAre, kGuarded };
  explicit TableImport(std::span<ItemRecord> records, Texts texts = Texts::kAsTheyAre);
  ~TableImport();
  TableImport(const TableImport&) = delete;
  TableImport& operator=(const TableImport&) = delete;

  std::optional<ImportRefusal> Columns(const CsvRecord& names);
  // A row of only empty fields is passed over.
  std::optional<ImportRefusal> Row(const CsvRecord& fields);
  void Finish();

  struct Header;

 private:
  std::span<ItemRecord> records_;
  Texts texts_;
  std::vector<ItemRecord> next_;
  std::unique_ptr<Header> header_;
  std::map<int, int> lines_;  // item number: the line of its row
};

// The records with the table's rows written in, all or none: when the table is refused, the
// records are as they were. Its texts are guarded, as ItemsAsCsv writes them.
std::optional<ImportRefusal> ImportCsv(std::string_view text, std::span<ItemRecord> records);

// The same from the JSON that -json writes: an array of objects, each with "item" and any of the
// columns as its members (texts and raw as strings, numbers and flags as whole numbers). A
// refusal says where the object begins.
std::optional<ImportRefusal> ImportJson(std::string_view text, std::span<ItemRecord> records);
