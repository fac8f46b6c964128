/*
 * Builds the picture a person should see from the screen model and the mouse: a copy of the cells
 * with the pointer marked in it, and the text cursor, shown only when its shape is normal and it
 * lies on the screen.
 */
#include "console/display_frame.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uint8_t kPointerMask = 0x77;

}  // namespace

DisplayFrame VisibleFrame(const ScreenModel& screen, const MouseDriver& mouse) {
  DisplayFrame frame;
  frame.cells = screen.cells;
  if (mouse.PointerShown()) {
    // Pointer positions count from 0, CellOffset from 1. The attribute follows the character, and
    // 0x07 becomes 0x70 there.
    const auto offset = static_cast<std::size_t>(CellOffset(mouse.PointerColumn() + 1, mouse.PointerRow() + 1));
    frame.cells[offset + 1] ^= kPointerMask;
  }
  frame.cursorVisible = screen.cursorShape == CursorShape::Normal && screen.cursorColumn >= 1 &&
                        screen.cursorColumn <= kScreenColumns && screen.cursorRow >= 1 &&
                        screen.cursorRow <= kScreenRows;
  frame.cursorColumn = screen.cursorColumn;
  frame.cursorRow = screen.cursorRow;
  return frame;
}
