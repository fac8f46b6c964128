#include "png_export.h"
#include <string>

#include "console/pc_palette.h"
#include "picture/png_file.h"
#include "picture/screen_picture.h"

RgbImage RenderArt(const ArtPicture& picture) {
  const Cp437Glyphs& glyphs = ConsoleGlyphs();
  RgbImage image(kArtColumns * glyphs.Width(), kArtRows * glyphs.Height());
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const ArtCell& cell = picture.At(column, row);
      DrawGlyph(image, column, row, cell.character, kVgaPalette[cell.foreground], kVgaPalette[cell.background], glyphs);
    }
  }
  return image;
}

void WriteArtPng(const ArtPicture& picture, const std::string& path) { WritePng(RenderArt(picture), path); }
