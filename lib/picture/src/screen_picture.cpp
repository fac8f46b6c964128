/*
 * Draws the text screen into an image and saves it as PNG. RenderScreen walks the cells, splits
 * each attribute into two palette colours, inverts it first under the pointer, and has DrawGlyph
 * paint the cell before the cursor lines go on top. WriteScreenPng joins this with the glyphs of
 * ConsoleGlyphs and with WritePng.
 */
#include "picture/screen_picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/mouse_driver.h"
#include "console/pc_palette.h"
#include "picture/png_file.h"

namespace {

// The console shows the pointer by inverting its cell's colours, bright bit and blink kept.
constexpr std::uint8_t kPointerMask = 0x77;
constexpr std::uint8_t kForegroundBits = 0x0F;
// Three bits only: the top bit of an attribute marks blinking and must not reach the palette
// index.
constexpr std::uint8_t kBackgroundBits = 0x70;
// The VGA's underline cursor covers the two scan lines above the cell's last one.
constexpr int kCursorLinesAboveBottom = 3;
constexpr int kCursorLines = 2;

// One font gives most glyphs in the VGA's own style; the other fills in the Latin letters it lacks.
constexpr std::array<const char*, 2> kConsoleFonts = {
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
    "/usr/share/consolefonts/Lat15-VGA16.psf.gz",
};

bool UnderPointer(std::optional<PointerCell> pointer, int column, int row) {
  return pointer && pointer->column == column && pointer->row == row;
}

bool OnCursor(const ScreenModel& screen, int column, int row, int y, int cellHeight) {
  if (screen.cursorShape != CursorShape::Normal) return false;
  if (screen.cursorColumn != column + 1 || screen.cursorRow != row + 1) return false;
  const int first = cellHeight - kCursorLinesAboveBottom;
  return y >= first && y < first + kCursorLines;
}

}  // namespace

std::optional<PointerCell> ShownPointer(const MouseDriver& mouse) {
  if (!mouse.PointerShown()) return std::nullopt;
  return PointerCell{mouse.PointerColumn(), mouse.PointerRow()};
}

// Paints every pixel of the cell, background included, so nothing drawn there before shows
// through.
void DrawGlyph(RgbImage& image, int column, int row, std::uint8_t character, Rgb foreground, Rgb background,
               const Cp437Glyphs& glyphs) {
  for (int y = 0; y < glyphs.Height(); ++y) {
    for (int x = 0; x < glyphs.Width(); ++x) {
      const bool ink = glyphs.Ink(character, x, y);
      image.Set(column * glyphs.Width() + x, row * glyphs.Height() + y, ink ? foreground : background);
    }
  }
}

RgbImage RenderScreen(const ScreenModel& screen, std::optional<PointerCell> pointer, const Cp437Glyphs& glyphs) {
  const int cellWidth = glyphs.Width();
  const int cellHeight = glyphs.Height();
  RgbImage image(kScreenColumns * cellWidth, kScreenRows * cellHeight);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // A cell is two bytes, the character and then its attribute; CellOffset is given positions
      // counted from 1.
      const auto offset = static_cast<std::size_t>(CellOffset(column + 1, row + 1));
      const std::uint8_t character = screen.cells[offset];
      std::uint8_t attribute = screen.cells[offset + 1];
      // Swaps each colour for its complement: 0x1E becomes 0x69, so foreground 14 turns into 9 and
      // background 1 into 6.
      if (UnderPointer(pointer, column, row)) attribute ^= kPointerMask;
      const Rgb foreground = kVgaPalette[attribute & kForegroundBits];
      const Rgb background = kVgaPalette[(attribute & kBackgroundBits) >> 4];
      DrawGlyph(image, column, row, character, foreground, background, glyphs);
      // Comes after the glyph so that the cursor covers its ink, and uses the foreground as the
      // pointer may have changed it.
      for (int y = 0; y < cellHeight; ++y) {
        if (!OnCursor(screen, column, row, y, cellHeight)) continue;
        for (int x = 0; x < cellWidth; ++x) image.Set(column * cellWidth + x, row * cellHeight + y, foreground);
      }
    }
  }
  return image;
}

// The fonts are read on the first call and the glyphs kept until the program ends. If loading
// throws, the static stays uninitialised and the next call tries again.
const Cp437Glyphs& ConsoleGlyphs() {
  static const Cp437Glyphs glyphs = [] {
    std::vector<PsfFont> fonts;
    fonts.reserve(std::size(kConsoleFonts));
    // The order matters: where both fonts have a character, the first one's glyph is used.
    for (const char* path : kConsoleFonts) fonts.push_back(LoadPsfFont(path));
    return Cp437Glyphs(fonts);
  }();
  return glyphs;
}

void WriteScreenPng(const ScreenModel& screen, std::optional<PointerCell> pointer, const std::string& path) {
  WritePng(RenderScreen(screen, pointer, ConsoleGlyphs()), path);
}
