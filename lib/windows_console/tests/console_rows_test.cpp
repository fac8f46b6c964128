// Which rows of the picture are written to the console: the changed ones of the view only.
#include "windows_console/console_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void Draw(ScreenBuffer& picture, int column, int row, std::uint8_t character, std::uint8_t attribute = 0x07) {
  picture[static_cast<std::size_t>(CellOffset(column, row))] = character;
  picture[static_cast<std::size_t>(CellOffset(column, row)) + 1] = attribute;
}

using Rows = std::vector<int>;

TEST(ConsoleRows, TheFirstUpdateWritesTheWholeViewThenOnlyWhatChanged) {
  ConsoleRows rows;
  ScreenBuffer picture{};
  EXPECT_EQ(rows.Update(picture, 0, kScreenRows).size(), static_cast<std::size_t>(kScreenRows));
  EXPECT_EQ(rows.Update(picture, 0, kScreenRows), Rows{});
  Draw(picture, 80, 3, 'x');
  Draw(picture, 1, 25, 0, 0x70);  // the attribute alone
  EXPECT_EQ(rows.Update(picture, 0, kScreenRows), (Rows{2, 24}));
  EXPECT_EQ(rows.Row(2)[79].Char.UnicodeChar, L'x');
  EXPECT_EQ(rows.Row(24)[0].Attributes, 0x70);
  // A change back is a change too.
  Draw(picture, 80, 3, 0, 0);
  EXPECT_EQ(rows.Update(picture, 0, kScreenRows), Rows{2});
}

TEST(ConsoleRows, RowsOutsideTheViewWaitUntilTheyAreShown) {
  ConsoleRows rows;
  ScreenBuffer picture{};
  EXPECT_EQ(rows.Update(picture, 1, 24).front(), 1);
  Draw(picture, 5, 1, 'T');  // left out of the view
  EXPECT_EQ(rows.Update(picture, 1, 24), Rows{});
  EXPECT_EQ(rows.Update(picture, 0, 24), (Rows{0}));
}

TEST(ConsoleRows, AfterInvalidateEveryRowOfTheViewIsWrittenAgain) {
  ConsoleRows rows;
  ScreenBuffer picture{};
  rows.Update(picture, 0, kScreenRows);
  rows.Invalidate();
  EXPECT_EQ(rows.Update(picture, 0, 24).size(), 24U);
}

}  // namespace
