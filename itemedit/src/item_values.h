#pragma once
// A record as the values of a table's row, and a row's values back into a record. Texts are
// UTF-8 (code page 437 in the record), numbers and flags decimal.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "item_columns.h"
#include "item_record.h"

std::string ColumnValue(const ItemRecord& record, const ItemColumn& column);
std::string RawValue(const ItemRecord& record);

// One cell of a row: a named column, or raw (column null).
struct RowCell {
  const ItemColumn* column;
  std::string_view text;
};

struct CellRefusal {
  std::size_t cell;  // index into the row's cells
  std::string reason;
};

// The row's cells written into the record; bytes of columns the row does not have stay as they
// are, and so do the room past a text and the reserved bytes unless the row has raw. An empty
// number or flag is 0, as in the form. When a cell does not fit, the record is left unchanged.
// A raw byte under what a named column now carries gives way to it (a text made longer in a
// spreadsheet covers the room that raw kept), and so does a length byte in raw that would show
// another text than the row's.
std::optional<CellRefusal> ApplyRow(ItemRecord& record, std::span<const RowCell> cells);
