/*
 * Converts between the picture's bytes, a character and then its attribute for each cell, and the
 * console's CHAR_INFO cells.
 */
#include "windows_console/console_cells.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/cp437.h"

namespace {

constexpr std::uint8_t kBlankAttribute = 0x07;
// The console's attribute word holds line and colour-swap bits above the colours.
constexpr WORD kColourBits = 0xFF;

}  // namespace

CHAR_INFO ConsoleCell(std::uint8_t character, std::uint8_t attribute) {
  CHAR_INFO cell{};
  cell.Char.UnicodeChar = static_cast<WCHAR>(Cp437ToUnicode(character));
  cell.Attributes = attribute;
  return cell;
}

ScreenBuffer PictureOfConsoleCells(std::span<const CHAR_INFO> cells, int columns) {
  ScreenBuffer picture{};
  // Blanked first, so cells the loop below never reaches keep a valid space and colour.
  for (std::size_t i = 0; i < picture.size(); i += 2) {
    picture[i] = ' ';
    picture[i + 1] = kBlankAttribute;
  }
  // Keeps the division below from dividing by zero.
  if (columns <= 0) return picture;
  // Rounds down, so an incomplete last row is dropped: 200 cells at 80 columns give 2 rows and the
  // last 40 cells go unread.
  const int rows = std::min(static_cast<int>(cells.size()) / columns, kScreenRows);
  const auto width = static_cast<std::size_t>(columns);
  for (int row = 0; row < rows; ++row) {
    const auto line = cells.subspan(static_cast<std::size_t>(row) * width, width);
    for (int column = 0; column < std::min(columns, kScreenColumns); ++column) {
      const CHAR_INFO& cell = line[static_cast<std::size_t>(column)];
      // CellOffset counts columns and rows from 1, the loops from 0.
      const auto offset = static_cast<std::size_t>(CellOffset(column + 1, row + 1));
      picture[offset] = UnicodeToCp437(cell.Char.UnicodeChar).value_or('?');
      picture[offset + 1] = static_cast<std::uint8_t>(cell.Attributes & kColourBits);
    }
  }
  return picture;
}
