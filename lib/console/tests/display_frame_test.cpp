// The frame a display shows: the console's cells with the pointer drawn over them.
#include "console/display_frame.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(VisibleFrame, PointerCellIsInvertedOnlyWhileShown) {
  ScreenModel screen;
  screen.cells.fill(0);
  screen.cells[static_cast<std::size_t>(CellOffset(3, 2)) + 1] = 0x1E;
  screen.cursorShape = CursorShape::Hidden;
  MouseDriver mouse;
  MouseRegisters reset{0};
  mouse.Call(reset);
  mouse.PointerMovedToCell(2, 1);
  EXPECT_EQ(VisibleFrame(screen, mouse).cells[static_cast<std::size_t>(CellOffset(3, 2)) + 1], 0x1E);
  MouseRegisters show{1};
  mouse.Call(show);
  const DisplayFrame frame = VisibleFrame(screen, mouse);
  EXPECT_EQ(frame.cells[static_cast<std::size_t>(CellOffset(3, 2)) + 1], 0x1E ^ 0x77);
  EXPECT_FALSE(frame.cursorVisible);
}

}  // namespace
