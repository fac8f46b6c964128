/*
 * Reads and changes the active backend's ScreenModel in memory; nothing here writes to the
 * terminal itself. Cells are a character byte followed by an attribute byte, and columns and rows
 * count from 1. ReadScreenRect and WriteScreenRect share ForEachCell to pair screen cells with
 * buffer bytes, while the colour setters edit the current attribute, which ClearScreen then puts
 * in every cell.
 */
#include "console/screen.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/backend.h"

namespace {

bool OnScreen(int column, int row) { return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows; }

// Calls visit(cell offset in the screen, offset in the buffer) for every on-screen cell of the
// rectangle whose place in the buffer lies inside bufferBytes.
template <typename Visit>
void ForEachCell(int left, int top, int right, int bottom, std::size_t bufferBytes, Visit visit) {
  std::size_t offset = 0;
  for (int row = top; row <= bottom; ++row) {
    // The offset also advances over off-screen cells, so a rectangle that hangs over an edge keeps
    // its layout: starting at column 0, column 1 still uses the second cell of the buffer.
    for (int column = left; column <= right; ++column, offset += kCellBytes) {
      // Offsets only grow, so once one cell does not fit, no later one will.
      if (offset + kCellBytes > bufferBytes) return;
      if (OnScreen(column, row)) visit(static_cast<std::size_t>(CellOffset(column, row)), offset);
    }
  }
}

}  // namespace

void ReadScreenRect(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
  const ScreenBuffer& cells = ActiveBackend().Screen().cells;
  ForEachCell(left, top, right, bottom, buffer.size(), [&](std::size_t screen, std::size_t out) {
    buffer[out] = cells[screen];
    buffer[out + 1] = cells[screen + 1];
  });
}

void WriteScreenRect(int left, int top, int right, int bottom, std::span<const std::uint8_t> buffer) {
  ScreenBuffer& cells = ActiveBackend().Screen().cells;
  ForEachCell(left, top, right, bottom, buffer.size(), [&](std::size_t screen, std::size_t in) {
    cells[screen] = buffer[in];
    cells[screen + 1] = buffer[in + 1];
  });
}

void SetTextColor(int color) {
  std::uint8_t& attribute = ActiveBackend().Screen().attribute;
  // Only the low four bits change: 0x17 with colour 14 becomes 0x1E.
  attribute = static_cast<std::uint8_t>((attribute & 0xF0) | (color & 0x0F));
}

void SetTextBackground(int color) {
  std::uint8_t& attribute = ActiveBackend().Screen().attribute;
  // The background has three bits, so colour 9 acts as 1; the mask keeps the foreground and the
  // top bit.
  attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((color & 0x07) << 4));
}

void ClearScreen() {
  ScreenModel& screen = ActiveBackend().Screen();
  for (std::size_t i = 0; i < screen.cells.size(); i += kCellBytes) {
    screen.cells[i] = ' ';
    screen.cells[i + 1] = screen.attribute;
  }
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
}

void SetCursorShape(CursorShape shape) { ActiveBackend().Screen().cursorShape = shape; }

void MoveCursor(int column, int row) {
  ScreenModel& screen = ActiveBackend().Screen();
  screen.cursorColumn = column;
  screen.cursorRow = row;
}

int CursorColumn() { return ActiveBackend().Screen().cursorColumn; }

int CursorRow() { return ActiveBackend().Screen().cursorRow; }
