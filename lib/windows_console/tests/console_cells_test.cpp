// PC cells as console cells and back, as the picture is drawn and as -capture reads it.
#include "windows_console/console_cells.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

TEST(ConsoleCell, CharactersAreTheirCodePage437GlyphsAndAttributesStayAsTheyAre) {
  struct Case {
    std::uint8_t character;
    wchar_t glyph;
  };
  for (const Case c : {Case{'A', L'A'},
                       {0, L' '},
                       {0x01, L'\u263A'},
                       {0xB1, L'\u2592'},
                       {0xC9, L'\u2554'},
                       {0xFE, L'\u25A0'},
                       {0x7F, L'\u2302'}}) {
    EXPECT_EQ(ConsoleCell(c.character, 0x07).Char.UnicodeChar, c.glyph) << int{c.character};
  }
  // Bit 7 is the console's bright background: blink is shown as the PC's other mode shows it.
  for (const std::uint8_t attribute : {0x00, 0x1E, 0x4F, 0x9F, 0xFF}) {
    EXPECT_EQ(ConsoleCell('x', attribute).Attributes, attribute);
  }
}

TEST(PictureOfConsoleCells, ReadsBackEveryCharacterAndAttributeDrawn) {
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(kScreenColumns) * kScreenRows);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = ConsoleCell(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i * 7) % 256));
  }
  const ScreenBuffer picture = PictureOfConsoleCells(cells, kScreenColumns);
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    // 0 and 32 both show as a blank, which reads back as 32.
    const int character = i % 256 == 0 ? ' ' : i % 256;
    ASSERT_EQ(picture[static_cast<std::size_t>(2 * i)], character) << i;
    ASSERT_EQ(picture[static_cast<std::size_t>(2 * i + 1)], (i * 7) % 256) << i;
  }
}

TEST(PictureOfConsoleCells, ASmallerWindowLeavesTheRestBlankAndStrangeCharactersReadAsQuestionMarks) {
  constexpr int kColumns = 3;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(kColumns) * 2, ConsoleCell('a', 0x1E));
  cells[1].Char.UnicodeChar = L'\u20AC';
  // Underscores and colour swaps ride above the colours.
  cells[2].Attributes = 0x1E | COMMON_LVB_UNDERSCORE | COMMON_LVB_REVERSE_VIDEO;
  const ScreenBuffer picture = PictureOfConsoleCells(cells, kColumns);
  EXPECT_EQ(picture[static_cast<std::size_t>(CellOffset(1, 2))], 'a');
  EXPECT_EQ(picture[static_cast<std::size_t>(CellOffset(2, 1))], '?');
  EXPECT_EQ(picture[static_cast<std::size_t>(CellOffset(3, 1)) + 1], 0x1E);
  for (const auto& [column, row] : {std::pair{4, 1}, {80, 2}, {1, 3}, {80, 25}}) {
    EXPECT_EQ(picture[static_cast<std::size_t>(CellOffset(column, row))], ' ');
    EXPECT_EQ(picture[static_cast<std::size_t>(CellOffset(column, row)) + 1], 0x07);
  }
}

}  // namespace
