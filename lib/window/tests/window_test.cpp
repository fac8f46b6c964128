/*
 * Checks how a Window draws frame, text and shadow, by comparing single cells, and how it saves
 * and restores what lies under it. The WindowPaths tests run twice, once with DirectDisplay onto
 * the headless screen and once with BufferDisplay into a canvas; Draw and Drawn pick the call and
 * the matching cells from the parameter. Columns and rows count from 1. Expected strings with
 * blank cells need an explicit length, because a window's blanks are the character 0.
 */
#include "window/window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/headless_backend.h"

namespace {

enum class DrawPath { kScreen, kBuffer };

void PrintTo(DrawPath path, std::ostream* out) { *out << (path == DrawPath::kScreen ? "screen" : "buffer"); }

// A canvas with guard bytes on both sides, to show that nothing is written outside it.
struct GuardedCanvas {
  // Members lie in memory in declaration order, so the cells must stay between the two guards for
  // an overrun on either side to show.
  std::array<std::uint8_t, 64> before;
  ScreenBuffer cells{};
  std::array<std::uint8_t, 64> after;
  GuardedCanvas() {
    before.fill(0xAA);
    after.fill(0xAA);
  }
  bool GuardsIntact() const {
    std::array<std::uint8_t, 64> guard;
    guard.fill(0xAA);
    return before == guard && after == guard;
  }
};

void Fill(ScreenBuffer& cells, std::uint8_t character, std::uint8_t attribute) {
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = character;
    cells[i + 1] = attribute;
  }
}

// Every cell different, so that a cell copied from the wrong place shows.
void FillWithPattern(ScreenBuffer& cells) {
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    // The character runs from 1 to 251 and the attribute goes up by one after each such run: cell
    // 0 is character 1 in 0x10, cell 251 is character 1 in 0x11. The attributes start at 0x10, so
    // the shadow's 8 stands out.
    cells[i] = static_cast<std::uint8_t>(i / 2 % 251 + 1);
    cells[i + 1] = static_cast<std::uint8_t>(i / 2 / 251 + 0x10);
  }
}

class WindowPaths : public ::testing::TestWithParam<DrawPath> {
 protected:
  HeadlessBackend console;
  ScopedBackend installed{console};
  GuardedCanvas canvas;
  Window window;

  // The window is bound to the canvas on both paths; DirectDisplay draws on the installed console
  // all the same.
  void SetUp() override { window.Init(&canvas.cells); }

  void Draw() {
    if (GetParam() == DrawPath::kScreen) {
      window.DirectDisplay();
    } else {
      window.BufferDisplay();
    }
  }
  // Tests must fill and read through this, so that the background and the checks belong to the
  // buffer that Draw writes to.
  ScreenBuffer& Drawn() { return GetParam() == DrawPath::kScreen ? console.Screen().cells : canvas.cells; }
  std::uint8_t Char(int column, int row) { return Drawn()[static_cast<std::size_t>(CellOffset(column, row))]; }
  std::uint8_t Attr(int column, int row) { return Drawn()[static_cast<std::size_t>(CellOffset(column, row)) + 1]; }
  std::string Row(int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(Char(c, row));
    return text;
  }
  void AddLine(const std::string& text) { window.AddText(text.data(), static_cast<std::int16_t>(text.size())); }
};

std::string PathName(const ::testing::TestParamInfo<DrawPath>& info) {
  return info.param == DrawPath::kScreen ? "Screen" : "Buffer";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, WindowPaths, ::testing::Values(DrawPath::kScreen, DrawPath::kBuffer), PathName);

// No frame call is made, so the double frame is what a newly initialized window has. It stands one
// column inside the rectangle, at 22 and 57 for the edges 21 and 58, with a blank column outside
// it.
TEST_P(WindowPaths, FramedShadowedListWindowIsInsetAndShadowed) {
  Fill(Drawn(), 'x', 0x07);
  window.ShadowOn();
  window.SetColors(14, 1);
  window.SetRect(21, 5, 58, 18);
  Draw();

  EXPECT_EQ(Char(22, 5), 201);
  EXPECT_EQ(Char(57, 5), 187);
  EXPECT_EQ(Char(22, 18), 200);
  EXPECT_EQ(Char(57, 18), 188);
  for (int column = 23; column <= 56; ++column) {
    EXPECT_EQ(Char(column, 5), 205) << column;
    EXPECT_EQ(Char(column, 18), 205) << column;
  }
  for (int row = 5; row <= 18; ++row) {
    if (row != 5 && row != 18) {
      EXPECT_EQ(Char(22, row), 186) << row;
      EXPECT_EQ(Char(57, row), 186) << row;
      EXPECT_EQ(Char(40, row), 0) << row;
    }
    EXPECT_EQ(Char(21, row), 0) << row;
    EXPECT_EQ(Char(58, row), 0) << row;
    for (int column = 21; column <= 58; ++column) ASSERT_EQ(Attr(column, row), 0x1E) << column << "," << row;
  }
  // The shadow keeps the characters under it and only dims them.
  for (int column = 23; column <= 60; ++column) {
    EXPECT_EQ(Char(column, 19), 'x') << column;
    EXPECT_EQ(Attr(column, 19), 8) << column;
  }
  for (int row = 6; row <= 19; ++row) {
    for (int column : {59, 60}) {
      EXPECT_EQ(Char(column, row), 'x') << column << "," << row;
      EXPECT_EQ(Attr(column, row), 8) << column << "," << row;
    }
  }
  // Just outside the shadow nothing changed.
  EXPECT_EQ(Attr(21, 19), 0x07);
  EXPECT_EQ(Attr(22, 19), 0x07);
  EXPECT_EQ(Attr(59, 5), 0x07);
  EXPECT_EQ(Attr(61, 10), 0x07);
  EXPECT_EQ(Attr(40, 20), 0x07);
}

TEST_P(WindowPaths, FrameSetsAndAPlainWindow) {
  window.SetSingleFrame();
  window.SetRect(1, 1, 5, 3);
  Draw();
  EXPECT_EQ(Row(1, 1, 5), std::string("\0\xDA\xC4\xBF\0", 5));
  EXPECT_EQ(Row(1, 2, 5), std::string("\0\xB3\0\xB3\0", 5));
  EXPECT_EQ(Row(1, 3, 5), std::string("\0\xC0\xC4\xD9\0", 5));

  window.SetDoubleFrame();
  window.SetRect(10, 1, 14, 2);
  Draw();
  EXPECT_EQ(Row(10, 1, 5), std::string("\0\xC9\xCD\xBB\0", 5));
  EXPECT_EQ(Row(10, 2, 5), std::string("\0\xC8\xCD\xBC\0", 5));

  Fill(Drawn(), 'x', 0x07);
  window.FrameOff();
  window.SetColors(3, 5);
  window.SetRect(20, 10, 22, 11);
  Draw();
  for (int row = 10; row <= 11; ++row) {
    EXPECT_EQ(Row(19, row, 5), std::string("x\0\0\0x", 5));
    EXPECT_EQ(Attr(20, row), 0x53);
    EXPECT_EQ(Attr(22, row), 0x53);
    EXPECT_EQ(Attr(23, row), 0x07);
  }
  EXPECT_EQ(Attr(20, 12), 0x07);
}

// Expected rows relative to the window's top. With height H and n lines, the screen values equal H
// / 2 - n / 2 and the buffer values (H - n) / 2 in whole numbers: 14 and 1 give 7 and 6, while 5
// and 2 give 1 on both. A negative value puts the first line above the window.
struct Placement {
  const char* name;
  int height;
  std::vector<std::string> lines;
  int screenFirstRow;  // offset from the top row
  int bufferFirstRow;
};

TEST(WindowText, RowsOfTheTwoPathsDifferOnlyForAnEvenHeightAndAnOddCount) {
  const std::vector<Placement> cases = {
      {"one line, height 3", 3, {"ONE"}, 1, 1},         {"one line, height 14", 14, {"ONE"}, 7, 6},
      {"two lines, height 3", 3, {"ONE", "TWO"}, 0, 0}, {"three lines, height 4", 4, {"ONE", "TWO", "SIX"}, 1, 0},
      {"two lines, height 5", 5, {"ONE", "TWO"}, 1, 1}, {"more lines than rows", 1, {"ONE", "TWO", "SIX"}, -1, -1},
  };
  for (const Placement& c : cases) {
    for (const DrawPath path : {DrawPath::kScreen, DrawPath::kBuffer}) {
      SCOPED_TRACE(std::string(c.name) + (path == DrawPath::kScreen ? " on the screen" : " in the buffer"));
      HeadlessBackend console;
      ScopedBackend installed(console);
      ScreenBuffer canvas{};
      Window window;
      window.Init(&canvas);
      window.FrameOff();
      window.SetRect(10, 5, 19, static_cast<std::int8_t>(5 + c.height - 1));
      for (const std::string& line : c.lines) window.AddText(line.data(), static_cast<std::int16_t>(line.size()));
      const ScreenBuffer& drawn = path == DrawPath::kScreen ? console.Screen().cells : canvas;
      if (path == DrawPath::kScreen) {
        window.DirectDisplay();
      } else {
        window.BufferDisplay();
      }
      const int firstRow = 5 + (path == DrawPath::kScreen ? c.screenFirstRow : c.bufferFirstRow);
      for (std::size_t k = 0; k < c.lines.size(); ++k) {
        const int row = firstRow + static_cast<int>(k);
        std::string text;
        // Each line has three letters in a window ten wide: (10 - 3) / 2 = 3, hence columns 13 to
        // 15.
        for (int column = 13; column <= 15; ++column) text += static_cast<char>(drawn[CellOffset(column, row)]);
        EXPECT_EQ(text, c.lines[k]) << "row " << row;
        EXPECT_EQ(drawn[CellOffset(13, row) + 1], Window::kNewColor);
      }
      // No line anywhere else in the window.
      int rowsWithText = 0;
      // Column 14 holds the middle letter of a line and is 0 in blank rows. The count includes
      // rows outside the window: three lines in a window one row high still show on rows 4 to 6.
      for (int row = 1; row <= 25; ++row) rowsWithText += drawn[CellOffset(14, row)] != 0;
      EXPECT_EQ(rowsWithText, static_cast<int>(c.lines.size()));
    }
  }
}

TEST_P(WindowPaths, LineColumnsFollowTheAlignmentAndTheFrame) {
  window.SetRect(11, 2, 30, 10);
  AddLine("LEFT");
  window.AlignLeft();
  Draw();
  // Framed: one blank column between frame (column 12) and text.
  EXPECT_EQ(Row(11, 6, 8), std::string("\0\xBA\0LEFT\0", 8));

  window.FrameOff();
  Draw();
  EXPECT_EQ(Row(11, 6, 6), std::string("\0LEFT\0", 6));

  window.AlignCenter();
  Draw();  // W = 20, len = 4: column 11 + 8
  EXPECT_EQ(Row(18, 6, 6), std::string("\0LEFT\0", 6));
}

TEST_P(WindowPaths, CentredLineLongerThanItsWindowStartsLeftOfIt) {
  Fill(Drawn(), '.', 0x07);
  window.FrameOff();
  window.SetRect(20, 3, 29, 3);  // W = 10
  AddLine("ABCDEFGHIJKLMNO");    // 15: starts (10 - 15) / 2 = -2 columns off
  Draw();
  // Division rounds toward zero, so -5 / 2 is -2 and the line covers columns 18 to 32. It runs
  // past both edges of the window without being cut.
  EXPECT_EQ(Row(17, 3, 17), ".ABCDEFGHIJKLMNO.");
  EXPECT_EQ(Attr(18, 3), Window::kNewColor);
  EXPECT_EQ(Attr(32, 3), Window::kNewColor);
  EXPECT_EQ(Attr(33, 3), 0x07);
}

TEST_P(WindowPaths, ZeroLengthLineTakesARowAndDrawsNothing) {
  Fill(Drawn(), '.', 0x07);
  window.FrameOff();
  window.SetRect(5, 10, 9, 12);
  window.AddText("", 0);
  AddLine("AB");
  Draw();
  EXPECT_EQ(Row(5, 10, 5), std::string(5, '\0'));
  EXPECT_EQ(Row(5, 11, 5), std::string("\0AB\0\0", 5));
}

TEST_P(WindowPaths, ClearTextStartsANewListAndInitForgetsTheText) {
  window.FrameOff();
  window.SetRect(1, 1, 10, 1);
  AddLine("OLD");
  window.ClearText();
  window.ClearText();
  AddLine("NEW");
  Draw();
  EXPECT_EQ(Row(4, 1, 3), "NEW");

  window.Init(&canvas.cells);
  window.FrameOff();
  window.SetRect(1, 1, 10, 1);
  Draw();
  EXPECT_EQ(Row(1, 1, 10), std::string(10, '\0'));
}

TEST_P(WindowPaths, CellsOutsideTheScreenAreClipped) {
  Fill(Drawn(), '.', 0x07);
  window.ShadowOn();
  window.AlignLeft();
  window.SetRect(75, 23, 84, 27);
  AddLine("0123456789");  // rows 23-27: text on row 25, from column 78
  Draw();
  EXPECT_EQ(Row(75, 23, 6), std::string("\0\xC9\xCD\xCD\xCD\xCD", 6));
  EXPECT_EQ(Row(75, 24, 6), std::string("\0\xBA\0\0\0\0", 6));
  // The literal is split because \0 followed by 01 would be read as one octal escape, \001, and
  // swallow two of the digits.
  EXPECT_EQ(Row(75, 25, 6), std::string("\0\xBA\0"
                                        "012",
                                        6));
  EXPECT_EQ(Attr(77, 25), Window::kNewColor);
  EXPECT_EQ(Attr(74, 25), 0x07);

  // Init also undoes the AlignLeft from above, which the centred text of this second window
  // depends on.
  window.Init(&canvas.cells);
  window.ShadowOn();
  window.SetRect(-3, 1, 4, 3);  // corners at columns -2 and 3
  AddLine("ABCDEFGHIJKL");      // centred: (8 - 12) / 2 = -2, from column -5
  Draw();
  EXPECT_EQ(Row(1, 1, 5), std::string("\xCD\xCD\xBB\0.", 5));
  // Starting at column -5, the letters A to F fall left of the screen and G is the first to show.
  EXPECT_EQ(Row(1, 2, 7), std::string("GHIJKL", 6) + ".");
  EXPECT_EQ(Row(1, 3, 5), std::string("\xCD\xCD\xBC\0.", 5));
  // K stands in column 5, yet its attribute is the shadow's 8: the shadow is applied after the
  // text.
  EXPECT_EQ(Attr(5, 2), 8);
  EXPECT_EQ(Attr(6, 4), 8);
  EXPECT_EQ(Attr(1, 4), 8);  // bottom strip from column -1
  // Tells something on the buffer path only, as the screen path does not draw on the canvas.
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST_P(WindowPaths, ShadowStripsAloneChangeOnlyAttributes) {
  FillWithPattern(Drawn());
  const ScreenBuffer before = Drawn();
  window.ShadowOn();
  window.SetRect(70, 20, 79, 24);  // the strips reach column 81 and row 25
  if (GetParam() == DrawPath::kScreen) {
    window.DirectShadowDisplay();
  } else {
    window.BufferShadowDisplay();
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The bottom strip runs from column 72 to 81 and the right one takes 80 and 81 on rows 21 to
      // 25. Column 81 is off the screen and must leave no mark.
      const bool shaded = (row == 25 && column >= 72) || (column == 80 && row >= 21);
      const auto offset = static_cast<std::size_t>(CellOffset(column, row));
      ASSERT_EQ(Drawn()[offset], before[offset]) << column << "," << row;
      ASSERT_EQ(Drawn()[offset + 1], shaded ? 8 : before[offset + 1]) << column << "," << row;
    }
  }
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(WindowSave, RestorePutsBackTheCellsUnderTheWindowAndItsShadow) {
  GuardedCanvas canvas;
  FillWithPattern(canvas.cells);
  const ScreenBuffer original = canvas.cells;
  Window window;
  window.Init(&canvas.cells);
  window.ShadowOn();
  window.SetRect(30, 8, 50, 16);
  window.RestoreWindowToBuffer();  // nothing saved yet: nothing happens
  EXPECT_EQ(canvas.cells, original);

  // Has to come before BufferDisplay, or the block would hold the drawn window instead of what was
  // under it.
  window.SaveWindowFromBuffer();
  window.SaveWindowFromBuffer();  // the earlier block is released
  window.BufferDisplay();
  ASSERT_NE(canvas.cells, original);
  // Cells beyond the block that change meanwhile keep their change.
  canvas.cells[CellOffset(53, 8)] = '!';
  // The block covers the window and its shadow, columns 30 to 52 and rows 8 to 17, so this cell
  // and the one at column 53 lie just outside.
  canvas.cells[CellOffset(30, 18)] = '!';
  window.RestoreWindowToBuffer();
  ScreenBuffer expected = original;
  expected[CellOffset(53, 8)] = '!';
  expected[CellOffset(30, 18)] = '!';
  EXPECT_EQ(canvas.cells, expected);
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(WindowSave, BlockAtTheScreenEdgeAndALargerRectStayInsideTheBuffer) {
  GuardedCanvas canvas;
  FillWithPattern(canvas.cells);
  const ScreenBuffer original = canvas.cells;
  Window window;
  window.Init(&canvas.cells);
  window.ShadowOn();
  // With its shadow the window reaches column 82 and row 26, so saving and restoring both have to
  // stop at the screen's edge.
  window.SetRect(70, 20, 80, 25);
  window.SaveWindowFromBuffer();
  window.BufferDisplay();
  window.RestoreWindowToBuffer();
  EXPECT_EQ(canvas.cells, original);
  // A rectangle changed after the save restores no more than the block holds.
  window.SetRect(1, 1, 80, 25);
  window.RestoreWindowToBuffer();
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(WindowSettings, HitTestCoversTheRectangleWithoutTheShadow) {
  Window window;
  window.ShadowOn();
  window.SetRect(10, 5, 20, 8);
  struct Probe {
    std::int8_t column, row;
    int hit;
  };
  // The edges count as inside. The probes (21, 8), (12, 9) and (22, 9) lie in the shadow and must
  // miss.
  for (const Probe& p : std::vector<Probe>{
           {10, 5, 1}, {20, 8, 1}, {15, 6, 1}, {9, 5, 0}, {21, 8, 0}, {10, 4, 0}, {12, 9, 0}, {22, 9, 0}}) {
    EXPECT_EQ(window.HitTest(p.column, p.row), p.hit) << int{p.column} << "," << int{p.row};
  }
}

TEST(WindowSettings, ColoursAreKeptToEightBits) {
  Window window;
  EXPECT_EQ(window.Color(), 30);
  window.SetColors(15, 4);
  EXPECT_EQ(window.Color(), 0x4F);
  // 20 * 16 + 15 = 335, of which the low eight bits are 79, again 0x4F.
  window.SetColors(15, 20);
  EXPECT_EQ(window.Color(), (20 * 16 + 15) & 0xFF);
  std::int8_t l = 0, t = 0, r = 0, b = 0;
  window.GetRect(l, t, r, b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{-1, -1, -1, -1}));
}

}  // namespace
