/*
 * Checks the rectangle copies between screen and byte buffer, and the colour calls, on a
 * HeadlessBackend. Columns and rows count from 1 on an 80x25 screen.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/headless_backend.h"

namespace {

TEST(ScreenRect, WritesAndReadsBackARectangleRowByRow) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  // Two bytes a cell, character then attribute, row after row: the second row starts at byte 4,
  // with 'c' for column 79.
  const std::vector<std::uint8_t> cells = {'a', 0x1E, 'b', 0x2F, 'c', 0x30, 'd', 0x41};
  WriteScreenRect(79, 24, 80, 25, cells);
  EXPECT_EQ(console.Character(79, 24), 'a');
  EXPECT_EQ(console.Attribute(80, 24), 0x2F);
  EXPECT_EQ(console.Character(79, 25), 'c');
  EXPECT_EQ(console.Attribute(80, 25), 0x41);
  std::vector<std::uint8_t> back(8, 0xEE);
  ReadScreenRect(79, 24, 80, 25, back);
  EXPECT_EQ(back, cells);
}

TEST(ScreenRect, CellsOffTheScreenAndPastTheBufferAreLeftAlone) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  // Columns 80 and 81 of row 25: only column 80 exists.
  const std::vector<std::uint8_t> cells = {'x', 0x07, 'y', 0x07};
  WriteScreenRect(80, 25, 81, 25, cells);
  EXPECT_EQ(console.Character(80, 25), 'x');
  // A buffer smaller than the rectangle is not overrun.
  std::vector<std::uint8_t> small(2, 0xEE);
  // The rectangle needs 80 * 25 * 2 = 4000 bytes but the buffer has room for one cell.
  ReadScreenRect(1, 1, 80, 25, small);
  EXPECT_EQ(small[0], 0);
  std::vector<std::uint8_t> offScreen(4, 0xEE);
  // Row 0 does not exist, so the filler bytes must survive.
  ReadScreenRect(0, 0, 1, 0, offScreen);
  EXPECT_EQ(offScreen, std::vector<std::uint8_t>(4, 0xEE));
}

TEST(TextAttribute, ColourAndBackgroundChangeOnlyTheirBits) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  console.Screen().attribute = 0x9C;  // blink, background 1, foreground 12
  // The colour replaces the low four bits, the background bits 4 to 6; blink, bit 7, survives both
  // calls.
  SetTextColor(7);
  EXPECT_EQ(console.Screen().attribute, 0x97);
  SetTextBackground(0);
  EXPECT_EQ(console.Screen().attribute, 0x87);
  ClearScreen();
  EXPECT_EQ(console.Attribute(40, 12), 0x87);
  EXPECT_EQ(console.Character(40, 12), ' ');
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

}  // namespace
