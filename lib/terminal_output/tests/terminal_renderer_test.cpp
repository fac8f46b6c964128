// The renderer byte for byte: what a terminal receives for each change of the picture.
#include "terminal_output/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Each cell is two bytes, character then attribute; 0x07 is light grey on black.
DisplayFrame BlankFrame(std::uint8_t attribute = 0x07) {
  DisplayFrame frame;
  for (std::size_t i = 0; i < frame.cells.size(); i += 2) {
    frame.cells[i] = ' ';
    frame.cells[i + 1] = attribute;
  }
  return frame;
}

// Column and row count from 1, as in the renderer.
void SetCell(DisplayFrame& frame, int column, int row, std::uint8_t character, std::uint8_t attribute) {
  frame.cells[static_cast<std::size_t>(CellOffset(column, row))] = character;
  frame.cells[static_cast<std::size_t>(CellOffset(column, row)) + 1] = attribute;
}

// A renderer that has already shown the frame.
TerminalRenderer ShownRenderer(const DisplayFrame& frame, ColourMode mode = ColourMode::kAnsi) {
  // The first output is dropped. It ends at the last column with the cursor hidden, so a test's
  // next cell on another row needs an absolute move.
  TerminalRenderer renderer(mode);
  renderer.Render(frame);
  return renderer;
}

// The first render has also hidden the cursor, so not even that sequence is left to write.
TEST(TerminalRenderer, UnchangedFrameWritesNothing) {
  const DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  EXPECT_EQ(renderer.Render(frame), "");
}

// After X the terminal stands at column 41, so Y needs new colours but no move.
TEST(TerminalRenderer, OneChangedCellWritesOneShortSequence) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  SetCell(frame, 40, 12, 'X', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[12;40HX");
  SetCell(frame, 41, 12, 'Y', 0x1E);  // yellow on blue: bright foreground 93, ANSI blue 44
  EXPECT_EQ(renderer.Render(frame), "\x1b[93;44mY");
}

// One attribute with the bytes expected in two colour modes, each ending in the letter A of the
// cell itself.
struct ColourCase {
  const char* name;
  std::uint8_t attribute;
  const char* ansi;
  const char* trueColour;
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

// The extra 4 is the length of the move to row 1 that comes before the colours. Both renderers are
// new, so the attribute is unknown and the sequence starts with a reset, 0.
TEST_P(TerminalColours, FirstCellSetsEveryColour) {
  DisplayFrame frame = BlankFrame();
  SetCell(frame, 1, 1, 'A', GetParam().attribute);
  TerminalRenderer ansi(ColourMode::kAnsi);
  EXPECT_EQ(ansi.Render(frame).substr(0, 40).substr(0, std::string(GetParam().ansi).size() + 4),
            "\x1b[1H" + std::string(GetParam().ansi));
  TerminalRenderer truecolour(ColourMode::kTrueColour);
  EXPECT_EQ(truecolour.Render(frame).substr(0, std::string(GetParam().trueColour).size() + 4),
            "\x1b[1H" + std::string(GetParam().trueColour));
}

// PC blue is 1 and red 4; in ANSI order they are 4 and 1.
const ColourCase kColourCases[] = {
    {"LightGreyOnBlack", 0x07, "\x1b[0;37;40mA", "\x1b[0;38;2;170;170;170;48;2;0;0;0mA"},
    {"RedOnBlue", 0x14, "\x1b[0;31;44mA", "\x1b[0;38;2;170;0;0;48;2;0;0;170mA"},
    {"BrightBlueOnRed", 0x49, "\x1b[0;94;41mA", "\x1b[0;38;2;85;85;255;48;2;170;0;0mA"},
    {"BrownIsDarkYellow", 0x06, "\x1b[0;33;40mA", "\x1b[0;38;2;170;85;0;48;2;0;0;0mA"},
    {"BlinkingWhiteOnCyan", 0xBF, "\x1b[0;97;46;5mA", "\x1b[0;38;2;255;255;255;48;2;0;170;170;5mA"},
};

// The case's own name becomes part of the test's name, so a failure tells the colour rather than
// an index.
INSTANTIATE_TEST_SUITE_P(Renderer, TerminalColours, testing::ValuesIn(kColourCases),
                         [](const auto& test) { return std::string(test.param.name); });

// 0x87 is 0x07 with the top bit set. Since the colours stay the same, the codes for blink on and
// off go out without them.
TEST(TerminalRenderer, BlinkIsSwitchedOffAgainAlone) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  SetCell(frame, 1, 2, 'B', 0x87);
  SetCell(frame, 2, 2, 'n', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[2H\x1b[5mB\x1b[25mn");
}

// The four cells lie side by side and take a single move: a glyph of three bytes still advances
// the position by one column.
TEST(TerminalRenderer, GlyphsAreUtf8OfCodePage437) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  SetCell(frame, 1, 3, 0x01, 0x07);
  SetCell(frame, 2, 3, 0xDB, 0x07);
  SetCell(frame, 3, 3, 0x00, 0x07);  // character 0 shows blank, not as a NUL byte
  SetCell(frame, 4, 3, 0x7F, 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[3H\u263A\u2588 \u2302");
}

// After a the terminal stands at column 11: one blank costs a byte, a relative move four. From 13
// to 30 the five bytes of the relative move beat both seventeen blanks and the seven bytes of an
// absolute one.
TEST(TerminalRenderer, NearbyChangesOnARowAreJoinedCheaply) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  SetCell(frame, 10, 5, 'a', 0x07);
  SetCell(frame, 12, 5, 'b', 0x07);  // one unchanged blank between: written again
  SetCell(frame, 30, 5, 'c', 0x07);  // far: a relative move
  SetCell(frame, 1, 6, 'd', 0x07);   // next row: carriage return and line feed
  EXPECT_EQ(renderer.Render(frame), "\x1b[5;10Ha b\x1b[17Cc\r\nd");
}

// The column is forgotten after column 80 but the row is kept, so carriage return and line feed
// still lead to row 8.
TEST(TerminalRenderer, LastColumnLeavesThePositionUnknown) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);
  SetCell(frame, 80, 7, 'z', 0x07);
  SetCell(frame, 1, 8, 'y', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[7;80Hz\r\ny");
}

// Drawing q takes the terminal's cursor away from its place, so it is moved back, but not switched
// on a second time. Hiding it needs no move.
TEST(TerminalRenderer, CursorIsShownPlacedAndHidden) {
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer = ShownRenderer(frame);  // shown hidden
  frame.cursorVisible = true;
  frame.cursorColumn = 5;
  frame.cursorRow = 9;
  EXPECT_EQ(renderer.Render(frame), "\x1b[9;5H\x1b[?25h");
  SetCell(frame, 20, 1, 'q', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[1;20Hq\x1b[9;5H");
  frame.cursorVisible = false;
  EXPECT_EQ(renderer.Render(frame), "\x1b[?25l");
}

// The 14 characters are the move, 4, and the colours, 10. Sequences contain no blanks, so the
// count of blanks is the count of cells written. The last render shows that the repaint is
// remembered again.
TEST(TerminalRenderer, InvalidateRepaintsEveryCell) {
  const DisplayFrame frame = BlankFrame(0x1F);
  TerminalRenderer renderer = ShownRenderer(frame);
  renderer.Invalidate();
  const std::string repaint = renderer.Render(frame);
  EXPECT_EQ(repaint.substr(0, 14), "\x1b[1H\x1b[0;97;44m");
  EXPECT_EQ(std::count(repaint.begin(), repaint.end(), ' '), kScreenColumns * kScreenRows);
  EXPECT_EQ(renderer.Render(frame), "");
}

// A terminal one row short of the picture shows 24 of its rows from the view's top on its first.
TEST(TerminalRenderer, AViewOfTheLastRowsMovesThemUpOneRow) {
  // With a top of 1, picture rows 2 to 25 land on terminal rows 1 to 24. Row 1 is not compared, so
  // its change writes nothing.
  DisplayFrame frame = BlankFrame();
  TerminalRenderer renderer(ColourMode::kAnsi);
  renderer.SetView(1, 24);
  renderer.Render(frame);
  SetCell(frame, 5, 1, 'T', 0x07);  // left out
  EXPECT_EQ(renderer.Render(frame), "");
  SetCell(frame, 5, 25, 'B', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[24;5HB");
  SetCell(frame, 5, 12, 'X', 0x07);
  EXPECT_EQ(renderer.Render(frame), "\x1b[11;5HX");
  // Back to the first rows: every cell is written anew where it now belongs.
  renderer.SetView(0, 24);
  // Row 25 is now outside the view and row 1 inside it, so B is gone and T comes before the first
  // line feed.
  const std::string back = renderer.Render(frame);
  EXPECT_EQ(back.find('B'), std::string::npos);
  EXPECT_NE(back.find('T'), std::string::npos);
  EXPECT_LT(back.find('T'), back.find("\r\n"));
}

// The first frame hides the cursor, as row 25 lies below a view of 24 rows. On row 24 it is
// inside, and with no cell changed the move and the switch are all that is written.
TEST(TerminalRenderer, ATextCursorOutsideTheViewIsHidden) {
  DisplayFrame frame = BlankFrame();
  frame.cursorVisible = true;
  frame.cursorColumn = 3;
  frame.cursorRow = 25;
  TerminalRenderer renderer(ColourMode::kAnsi);
  renderer.SetView(0, 24);
  EXPECT_EQ(renderer.Render(frame).find("\x1b[?25h"), std::string::npos);
  frame.cursorRow = 24;
  EXPECT_EQ(renderer.Render(frame), "\x1b[24;3H\x1b[?25h");
}

// xterm's alternate character set: switched on with ESC ( 0, off with ESC ( B.
const TerminalGlyphs::AlternateSet kXtermAlternateSet{
    .acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", .smacs = "\x1b(0", .rmacs = "\x1b(B", .enacs = ""};

// Double lines come out as the set's single ones: l, q and k. The leading ESC ( B is the setup,
// and the next one returns to ASCII for the rest of the text.
TEST(TerminalRenderer, OutsideUtf8LinesComeFromTheAlternateSetAndTheRestIsAscii) {
  DisplayFrame frame = BlankFrame();
  const std::string drawn = "\xC9\xCD\xBB|\x82t\x18\xDB";  // a double frame's top, text, a block
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SetCell(frame, 1 + static_cast<int>(i), 1, static_cast<std::uint8_t>(drawn[i]), 0x07);
  }
  // The very last cell is a line, so no later cell brings the normal set back and Render has to do
  // it itself.
  SetCell(frame, 80, 25, 0xC4, 0x07);
  TerminalRenderer renderer(ColourMode::kAnsi, TerminalGlyphs::Ascii(kXtermAlternateSet));
  const std::string out = renderer.Render(frame);
  // xterm has no block in its set: that one is ASCII too.
  EXPECT_EQ(out.substr(0, 31), "\x1b(B\x1b[1H\x1b[0;37;40m\x1b(0lqk\x1b(B|et^#") << out;
  EXPECT_TRUE(out.ends_with("\x1b(0q\x1b(B\x1b[?25l")) << "the normal set comes back before the frame ends";
}

// The 256 characters fill three rows of 80 and 16 columns of a fourth. The switch to the alternate
// set must appear exactly when the set has a sequence for it.
TEST(TerminalRenderer, OutsideUtf8NoCharacterWritesAByteAbove127) {
  DisplayFrame frame = BlankFrame();
  for (int character = 0; character < 256; ++character) {
    SetCell(frame, 1 + character % 80, 1 + character / 80, static_cast<std::uint8_t>(character), 0x07);
  }
  // With the alternate set and without one (a terminal that has none draws lines in ASCII).
  for (const TerminalGlyphs::AlternateSet& set : {kXtermAlternateSet, TerminalGlyphs::AlternateSet{}}) {
    TerminalRenderer renderer(ColourMode::kAnsi, TerminalGlyphs::Ascii(set));
    const std::string out = renderer.Render(frame);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    EXPECT_EQ(out.find("\x1b(0") != std::string::npos, !set.smacs.empty());
  }
  const TerminalGlyphs ascii = TerminalGlyphs::Ascii({});
  EXPECT_EQ(ascii.Bytes(0xC9), "+");
  EXPECT_EQ(ascii.Bytes(0xCD), "=");
  EXPECT_EQ(ascii.Bytes(0xB3), "|");
  EXPECT_EQ(ascii.Bytes(0xDB), "#");
  EXPECT_EQ(ascii.Bytes(0x80), "C");
}

}  // namespace
