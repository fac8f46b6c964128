/*
 * Converts picture rows to console cells and keeps a copy of each, so that the caller rewrites
 * just the rows that changed.
 */
#include "windows_console/console_rows.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "windows_console/console_cells.h"

namespace {

bool SameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

}  // namespace

std::vector<int> ConsoleRows::Update(const ScreenBuffer& picture, int top, int count) {
  std::vector<int> changed;
  // Clipped to the picture: top 20 and count 10 give rows 20 to 24.
  for (int row = std::max(top, 0); row < std::min(top + count, kScreenRows); ++row) {
    ConsoleRow cells{};
    for (int column = 0; column < kScreenColumns; ++column) {
      const auto offset = static_cast<std::size_t>(CellOffset(column + 1, row + 1));
      cells[static_cast<std::size_t>(column)] = ConsoleCell(picture[offset], picture[offset + 1]);
    }
    auto& shown = rows_[static_cast<std::size_t>(row)];
    // Without its written_ bit a stored row says nothing about the console, so it counts as
    // changed even when equal.
    const bool same =
        written_[static_cast<std::size_t>(row)] && std::equal(cells.begin(), cells.end(), shown.begin(), SameCell);
    if (same) continue;
    // Stored before the caller writes it, since the caller fetches the cells through Row.
    shown = cells;
    written_.set(static_cast<std::size_t>(row));
    changed.push_back(row);
  }
  return changed;
}

const ConsoleRow& ConsoleRows::Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
