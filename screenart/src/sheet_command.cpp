/*
 * Draws all entries of a screen file as labelled tiles on one PNG. DrawSheet reads the records in
 * one go, renders each to a picture, works out the grid from their number and fills one sheet
 * image, into which Paste and DrawLabel set their pixels. The PNG is written last, so an error in
 * reading or drawing leaves a file of that name untouched.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art_commands.h"
#include "console/pc_palette.h"
#include "picture/png_file.h"
#include "picture/screen_picture.h"
#include "picture/vga_glyphs.h"
#include "png_export.h"
#include "screen_file_access.h"
#include "whole_file.h"

namespace {

constexpr int kGap = 16;
constexpr int kMostColumns = 6;
constexpr int kLabelRows = 1;
constexpr std::uint8_t kLabelColour = 7;
constexpr std::uint8_t kSheetColour = 0;

// Draws one glyph per byte, so the text is taken as code page 437 and not as UTF-8. Only inked
// pixels are set, and the sheet's background shows between them. Text wider than the tile is cut:
// 640 pixels hold 80 glyphs of 8.
void DrawLabel(RgbImage& sheet, int left, int top, int width, const std::string& text) {
  const Cp437Glyphs& glyphs = VgaGlyphs();
  const int fits = width / glyphs.Width();
  for (int i = 0; i < std::min<int>(fits, static_cast<int>(text.size())); ++i) {
    const auto character = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    for (int y = 0; y < glyphs.Height(); ++y) {
      for (int x = 0; x < glyphs.Width(); ++x) {
        if (glyphs.Ink(character, x, y)) sheet.Set(left + i * glyphs.Width() + x, top + y, kVgaPalette[kLabelColour]);
      }
    }
  }
}

// Does not clip; the caller sizes the sheet so that the picture fits at left, top.
void Paste(RgbImage& sheet, const RgbImage& picture, int left, int top) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) sheet.Set(left + x, top + y, picture.At(x, y));
  }
}

}  // namespace

void DrawSheet(const std::string& screenFile, const std::string& png, const ArtOptions& options,
               CommandStreams streams) {
  // The name is checked before the screen file is opened.
  const std::optional<ArtFormat> format = FormatOfName(png);
  if (!format || *format != ArtFormat::kPng) throw CommandError(png + ": the name must end in .png");
  const std::vector<ScreenRecordBytes> records = ReadEveryScreenEntry(screenFile);
  const auto count = static_cast<int>(records.size());
  // With no entries columns would be 0, the division below would fail and front() would have no
  // picture to return.
  if (count == 0) throw CommandError(screenFile + ": the file has no entries");
  std::vector<RgbImage> pictures;
  pictures.reserve(records.size());
  for (const ScreenRecordBytes& record : records) pictures.push_back(RenderArt(PictureOfRecord(record), options.look));
  // Nearly square, so that the sheet fits a screen either way.
  const int columns = std::min(kMostColumns, static_cast<int>(std::ceil(std::sqrt(count))));
  // Rounds up: 7 entries make 3 columns and (7 + 2) / 3 = 3 rows; 40 are held to 6 columns and
  // make 45 / 6 = 7 rows.
  const int rows = (count + columns - 1) / columns;
  // The first picture's size stands for each tile, as all are drawn with the same look.
  const int tileWidth = pictures.front().Width();
  const int labelHeight = kLabelRows * VgaGlyphs().Height();
  const int tileHeight = pictures.front().Height() + labelHeight;
  // One gap before the first tile and one after each: 3 tiles of 640 need 16 + 3 * 656 = 1984
  // pixels.
  RgbImage sheet(kGap + columns * (tileWidth + kGap), kGap + rows * (tileHeight + kGap));
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) sheet.Set(x, y, kVgaPalette[kSheetColour]);
  }
  for (int index = 0; index < count; ++index) {
    // In 3 columns index 4 falls in column 1 of row 1, both from 0.
    const int left = kGap + index % columns * (tileWidth + kGap);
    const int top = kGap + index / columns * (tileHeight + kGap);
    Paste(sheet, pictures[static_cast<std::size_t>(index)], left, top);
    // The label takes the tile's bottom rows, below the picture. Entries are numbered from 1, the
    // index from 0.
    DrawLabel(sheet, left, top + tileHeight - labelHeight, tileWidth,
              std::to_string(index + 1) + " " + RecordName(records[static_cast<std::size_t>(index)]));
  }
  WriteWholeFile(png, PngBytes(sheet));
  streams.out << screenFile << ": " << count << (count == 1 ? " entry" : " entries") << " -> " << png << '\n';
}
