/*
 * Checks how a text screen becomes a picture: glyph placement, colours, cursor, mouse pointer and
 * the PNG written from it. The rendering tests fill a ScreenModel by hand, draw it with a small
 * fixture font and compare single pixels or whole cells. The pointer and PNG tests install a
 * HeadlessBackend first and then go through the console and mouse functions. Cells count from 1,
 * while the mouse and PointerCell count from 0.
 */
#include "picture/screen_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "glyph_pattern.h"
#include "psf_fixture.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"

namespace {

constexpr int kCell = 8;  // the fixture font's glyphs are 8x8

// 'X' is a diagonal from the top left, so a glyph drawn mirrored or shifted shows.
const Cp437Glyphs& FixtureGlyphs() {
  // Built at the first call and shared by the tests after it. 'X' is its only character, so other
  // bytes, apart from the blank ones, would show the fallback box.
  static const Cp437Glyphs glyphs = [] {
    std::vector<std::uint16_t> diagonal;
    diagonal.reserve(kCell);
    // Row y inks only column y: 0x80 is the leftmost pixel and 0x01 the rightmost.
    for (int y = 0; y < kCell; ++y) diagonal.push_back(static_cast<std::uint16_t>(0x80 >> y));
    const std::vector<PsfFont> fonts = {ParsePsfFont(MakePsf2(kCell, kCell, {{diagonal, {U'X'}, {}}}, true))};
    return Cp437Glyphs(fonts);
  }();
  return glyphs;
}

ScreenModel HiddenCursorScreen() {
  ScreenModel screen;
  // A new ScreenModel has a visible cursor, whose underline would add ink to the pictures.
  screen.cursorShape = CursorShape::Hidden;
  return screen;
}

void PutCell(ScreenModel& screen, int column, int row, std::uint8_t character, std::uint8_t attribute) {
  const auto offset = static_cast<std::size_t>(CellOffset(column, row));
  // A cell is two bytes, the character and then its attribute.
  screen.cells[offset] = character;
  screen.cells[offset + 1] = attribute;
}

// Ink pixels of the cell (1-based) as '#' where the foreground shows.
std::vector<std::string> CellPattern(const RgbImage& image, int column, int row, Rgb foreground,
                                     int cellHeight = kCell) {
  std::vector<std::string> rows;
  for (int y = 0; y < cellHeight; ++y) {
    std::string line;
    for (int x = 0; x < kCell; ++x) {
      // Cell (3, 2) of 8x8 pixels starts at x = 16, y = 8. Where foreground and background are the
      // same colour, the whole cell reads as '#'.
      line += image.At((column - 1) * kCell + x, (row - 1) * cellHeight + y) == foreground ? '#' : '.';
    }
    rows.push_back(line);
  }
  return rows;
}

// Takes colours as 0xRRGGBB: 0xAA5500 gives red 0xAA, green 0x55 and blue 0.
constexpr Rgb Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

const std::vector<std::string> kDiagonal = {"#.......", ".#......", "..#.....", "...#....",
                                            "....#...", ".....#..", "......#.", ".......#"};

TEST(ScreenPicture, DrawsEachGlyphInItsCellAndNothingAround) {
  ScreenModel screen = HiddenCursorScreen();
  // The last cell of the screen shows whether the right and bottom edges are reached.
  PutCell(screen, 80, 25, 'X', 0x0F);
  PutCell(screen, 3, 2, 'X', 0x0F);
  const RgbImage image = RenderScreen(screen, std::nullopt, FixtureGlyphs());
  ASSERT_EQ(image.Width(), 640);
  ASSERT_EQ(image.Height(), 200);
  const Rgb white = Hex(0xFFFFFF);
  EXPECT_EQ(CellPattern(image, 3, 2, white), kDiagonal);
  EXPECT_EQ(CellPattern(image, 80, 25, white), kDiagonal);
  int inked = 0;
  for (const Rgb& pixel : image.Pixels()) inked += pixel == white ? 1 : 0;
  // Two diagonals of 8 pixels each make 16; one white pixel elsewhere breaks the count.
  EXPECT_EQ(inked, 2 * kCell);
}

TEST(ScreenPicture, ShowsTheVgaPalette) {
  // Written out here and not taken from kVgaPalette, so that a wrong entry in that table shows.
  const std::array<std::uint32_t, 16> vga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  ScreenModel screen = HiddenCursorScreen();
  for (int color = 0; color < 16; ++color) {
    PutCell(screen, color + 1, 1, 'X', static_cast<std::uint8_t>(color));                    // foreground
    // A background has only three bits, as the attribute's top bit is blink. Colour 12 gives 12 &
    // 7 = 4, attribute 0x4F, and red is expected.
    PutCell(screen, color + 1, 2, ' ', static_cast<std::uint8_t>((color & 7) << 4 | 0x0F));  // background
  }
  const RgbImage image = RenderScreen(screen, std::nullopt, FixtureGlyphs());
  for (int color = 0; color < 16; ++color) {
    // The diagonal inks the cell's top left pixel, so that pixel has the foreground colour; in the
    // row of spaces below, the same pixel is background.
    EXPECT_EQ(image.At(color * kCell, 0), Hex(vga[static_cast<std::size_t>(color)])) << color;
    EXPECT_EQ(image.At(color * kCell, kCell), Hex(vga[static_cast<std::size_t>(color & 7)])) << color;
  }
}

TEST(ScreenPicture, ColoursFollowTheAttributeWithBlinkSteadyAndThePointerInverted) {
  struct Case {
    std::uint8_t attribute;
    bool pointer;
    std::uint32_t foreground;
    std::uint32_t background;
  };
  // The pointer flips the three colour bits in both halves of the attribute, an exclusive or with
  // 0x77: 0x1E becomes 0x69 and 0xCF becomes 0xB8. The bright and blink bits stay.
  const std::vector<Case> cases = {
      {0x1E, false, 0xFFFF55, 0x0000AA},  // yellow on blue
      {0x9E, false, 0xFFFF55, 0x0000AA},  // the same, blinking: drawn steady
      {0xF0, false, 0x000000, 0xAAAAAA},  // blink bit is not a bright background
      {0x1E, true, 0x5555FF, 0xAA5500},   // pointer: 0x69, light blue on brown
      {0x07, true, 0x000000, 0xAAAAAA},   // pointer on grey text: black on grey
      {0x00, true, 0xAAAAAA, 0xAAAAAA},   // pointer on a blank black cell: a grey block
      {0xCF, true, 0x555555, 0x00AAAA},   // pointer keeps bright and blink bits: 0xB8, drawn steady
  };
  for (const Case& c : cases) {
    ScreenModel screen = HiddenCursorScreen();
    PutCell(screen, 10, 5, 'X', c.attribute);
    // Column 9 and row 4 counted from 0 are the cell that PutCell calls 10 and 5.
    const auto pointer = c.pointer ? std::optional<PointerCell>({9, 4}) : std::nullopt;
    const RgbImage image = RenderScreen(screen, pointer, FixtureGlyphs());
    const int left = 9 * kCell;
    const int top = 4 * kCell;
    EXPECT_EQ(image.At(left, top), Hex(c.foreground)) << int{c.attribute} << " pointer " << c.pointer;
    // In the top row only the first pixel is ink, so its right neighbour shows the background.
    EXPECT_EQ(image.At(left + 1, top), Hex(c.background)) << int{c.attribute} << " pointer " << c.pointer;
  }
}

TEST(ScreenPicture, ANormalCursorIsAnUnderlineInTheCellsForeground) {
  ScreenModel screen;
  // Character 0 draws blank, so whatever appears in the foreground, light green, is the cursor.
  PutCell(screen, 4, 3, 0, 0x1A);
  screen.cursorColumn = 4;
  screen.cursorRow = 3;
  const Rgb green = Hex(0x55FF55);
  // In a cell of 8 rows the cursor fills rows 5 and 6, counted from 0, and leaves the last one
  // free.
  const std::vector<std::string> underline = {"........", "........", "........", "........",
                                              "........", "########", "########", "........"};
  EXPECT_EQ(CellPattern(RenderScreen(screen, std::nullopt, FixtureGlyphs()), 4, 3, green), underline);
  // The same cell without a cursor has no green, which shows that the underline was not part of
  // the glyph.
  screen.cursorShape = CursorShape::Hidden;
  EXPECT_EQ(CellPattern(RenderScreen(screen, std::nullopt, FixtureGlyphs()), 4, 3, green),
            std::vector<std::string>(kCell, "........"));
}

TEST(ScreenPicture, ThePointerIsWhereTheDriverShowsIt) {
  HeadlessBackend console;
  // The mouse functions below take no console as an argument; they act on the installed backend.
  ScopedBackend installed(console);
  InitMouse();
  // InitMouse leaves the pointer hidden until ShowMouse.
  EXPECT_FALSE(ShownPointer(console.Mouse()).has_value());
  ShowMouse();
  SetMouseColumn(12);
  SetMouseRow(7);
  const auto pointer = ShownPointer(console.Mouse());
  ASSERT_TRUE(pointer.has_value());
  EXPECT_EQ(pointer->column, 12);
  EXPECT_EQ(pointer->row, 7);
  HideMouse();
  EXPECT_FALSE(ShownPointer(console.Mouse()).has_value());
}

TEST(ScreenPicture, DebianConsoleFontsCoverTheWholePcCharacterSet) {
  const Cp437Glyphs& glyphs = ConsoleGlyphs();
  ASSERT_EQ(glyphs.Width(), 8);
  ASSERT_EQ(glyphs.Height(), 16);
  // The fallback box, as a font that knows no character draws every byte.
  const std::vector<PsfFont> empty = {
      ParsePsfFont(MakePsf2(8, 16, {{std::vector<std::uint16_t>(16, 0), {}, {}}}, true))};
  const Cp437Glyphs boxes(empty);
  // Bytes 0 and space are left out, as they are drawn blank whatever the font holds.
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == ' ') continue;
    // A byte that looks just like the box is one that the console fonts do not cover.
    EXPECT_NE(GlyphPattern(glyphs, static_cast<std::uint8_t>(byte)),
              GlyphPattern(boxes, static_cast<std::uint8_t>(byte)))
        << "byte " << byte << " has no glyph";
  }
}

// Also leaves sample_screen.png in the test's directory of the build tree, to look at.
TEST(ScreenPicture, WritesThePictureOfAHeadlessScreen) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  SetCursorShape(CursorShape::Hidden);
  // A double frame with a caption and a line of every colour on it.
  const std::string top = "\xC9" + std::string(38, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(38, '\xCD') + "\xBC";
  std::vector<std::uint8_t> cells;
  auto row = [&cells](const std::string& text, std::uint8_t attribute) {
    for (const char c : text) cells.insert(cells.end(), {static_cast<std::uint8_t>(c), attribute});
  };
  row(top, 0x1E);
  row("\xBA  Screen transfer \x10 \x1E\x1F\xFE\x07\x18\x19\x1B \xB0\xB1\xB2\xDB \x01\x02\x03  \xBA", 0x1F);
  row("\xBA" + std::string(38, ' ') + "\xBA", 0x1F);
  row(bottom, 0x1E);
  WriteScreenRect(21, 10, 60, 13, cells);
  std::vector<std::uint8_t> palette;
  // Two cells a colour, 32 in all, for columns 23 to 54: a full block in the colour, then an 'A'
  // in it with the blink bit set, which must be drawn steady.
  for (int color = 0; color < 16; ++color) {
    palette.insert(palette.end(),
                   {0xDB, static_cast<std::uint8_t>(color), 'A', static_cast<std::uint8_t>(color | 0x80)});
  }
  // Written after the frame, into its empty third row.
  WriteScreenRect(23, 12, 54, 12, palette);
  // Counted from 0, so the pointer is on column 31, row 11.
  SetMouseColumn(30);
  SetMouseRow(10);
  const ScratchFolder dir;
  const std::string path = dir / "sample_screen.png";
  // The picture takes the pointer from the mouse state, as set through the calls above.
  WriteScreenPng(console.Screen(), ShownPointer(console.Mouse()), path);
  const RgbImage image = ReadPng(path);
  ASSERT_EQ(image.Width(), 640);
  ASSERT_EQ(image.Height(), 400);
  // The full block of colour 4 (column 23 + 2 * 4, row 12) is solid red.
  EXPECT_EQ(image.At(30 * 8 + 3, 11 * 16 + 8), Hex(0xAA0000));
  // The pointer's cell (column 31, row 11: 't' in white on blue) shows dark grey on brown.
  int brown = 0;
  int darkGrey = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The cell's attribute 0x1F turns into 0x68 under the pointer: dark grey, 8, on brown, 6.
      const Rgb pixel = image.At(30 * 8 + x, 10 * 16 + y);
      brown += pixel == Hex(0xAA5500) ? 1 : 0;
      darkGrey += pixel == Hex(0x555555) ? 1 : 0;
    }
  }
  EXPECT_GT(darkGrey, 0);
  // Each of the cell's 128 pixels must be one of the two colours, so none of the white or blue
  // underneath is left.
  EXPECT_EQ(brown + darkGrey, 8 * 16);
}

}  // namespace
