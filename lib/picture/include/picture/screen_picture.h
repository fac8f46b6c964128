#pragma once
// Pictures of the text screen as a VGA shows it, for documentation: each cell drawn in its
// colours with the console font, blinking cells drawn steady, the mouse pointer's cell inverted
// and a normal text cursor as an underline.

#include <optional>
#include <string>

#include "console/backend.h"
#include "picture/cp437_glyphs.h"
#include "picture/rgb_image.h"

// The cell under a shown mouse pointer, 0-based like the mouse driver's.
struct PointerCell {
  int column = 0;
  int row = 0;
};

// Where the pointer is, if the driver shows it.
std::optional<PointerCell> ShownPointer(const MouseDriver& mouse);

// One glyph in its two colours at a cell of the image (0-based, in cells of the glyphs' size).
void DrawGlyph(RgbImage& image, int column, int row, std::uint8_t character, Rgb foreground, Rgb background,
               const Cp437Glyphs& glyphs);

// 80 x 25 cells of glyphs' size: 640 x 400 pixels with an 8x16 font.
RgbImage RenderScreen(const ScreenModel& screen, std::optional<PointerCell> pointer, const Cp437Glyphs& glyphs);

// The glyphs of the Debian console fonts that the pictures use, loaded on first use.
const Cp437Glyphs& ConsoleGlyphs();

// Renders with ConsoleGlyphs and writes a PNG file; throws PsfFontError or PngError.
void WriteScreenPng(const ScreenModel& screen, std::optional<PointerCell> pointer, const std::string& path);
