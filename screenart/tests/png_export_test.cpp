// The PNG picture's letters, aspect and scale, in the manner of ANSI-art viewers.
#include "png_export.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

#include "console/pc_palette.h"
#include "testsupport/png_layout.h"

namespace {

constexpr std::uint8_t kHorizontalLine = 0xC4;
// Ink in every column, but no line character.
constexpr std::uint8_t kDarkShade = 0xB2;

ArtPicture LineAndShade() {
  ArtPicture picture;
  picture.At(0, 0) = {kHorizontalLine, 15, 1, false};
  picture.At(1, 0) = {kDarkShade, 15, 1, false};
  return picture;
}

// Rows of the cell where the glyph's last column has ink.
std::vector<int> InkedInColumn(const RgbImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < 16; ++y) {
    if (image.At(x, y) == kVgaPalette[15]) rows.push_back(y);
  }
  return rows;
}

TEST(PngExport, TheNinthColumnJoinsLineCharactersOnly) {
  const RgbImage eight = RenderArt(LineAndShade());
  const RgbImage nine = RenderArt(LineAndShade(), {.spacing = 9});
  ASSERT_EQ(nine.Width(), 720);
  // The line goes on through the ninth column; the shade keeps it blank.
  EXPECT_FALSE(InkedInColumn(eight, 7).empty());
  EXPECT_EQ(InkedInColumn(nine, 8), InkedInColumn(eight, 7));
  EXPECT_FALSE(InkedInColumn(eight, 8 + 7).empty());
  EXPECT_EQ(InkedInColumn(nine, 9 + 8), std::vector<int>{});
  EXPECT_EQ(InkedInColumn(nine, 9 + 7), InkedInColumn(eight, 8 + 7));
}

TEST(PngExport, DosAspectStretchesRowsAndScalesKeepColours) {
  ArtPicture halves;
  for (int column = 0; column < kArtColumns; ++column) {
    for (int row = 0; row < kArtRows; ++row)
      halves.At(column, row) = {' ', 7, row < 10 ? std::uint8_t{4} : std::uint8_t{2}, false};
  }
  const RgbImage tall = RenderArt(halves, {.dosAspect = true});
  ASSERT_EQ(tall.Height(), 432);
  EXPECT_EQ(tall.At(5, 0), kVgaPalette[4]);
  EXPECT_EQ(tall.At(5, 214), kVgaPalette[4]);  // 10 rows of 16 end at 216 scaled
  EXPECT_EQ(tall.At(5, 218), kVgaPalette[2]);
  EXPECT_EQ(tall.At(5, 431), kVgaPalette[2]);
  const RgbImage big = RenderArt(halves, {.scale = 2});
  EXPECT_EQ(big.At(1279, 639), kVgaPalette[2]);
  EXPECT_EQ(big.At(0, 319), kVgaPalette[4]);
  const RgbImage small = RenderArt(halves, {.halved = true});
  EXPECT_EQ(small.At(0, 79), kVgaPalette[4]);
  EXPECT_EQ(small.At(319, 80), kVgaPalette[2]);
}

// Looks that keep the PC colours give palette files of 4 bits a pixel; those that mix
// neighbouring pixels give colours between them, which only RGB holds.
TEST(PngExport, PcColoursAtEveryScaleAreAPalette) {
  ArtPicture picture = LineAndShade();
  picture.At(2, 1) = {'A', 14, 4, false};
  struct Look {
    const char* name;
    PngLook look;
    int colourType;
    int bitDepth;
  };
  const Look looks[] = {
      {"plain", {}, 3, 4},
      {"ninth column", {.spacing = 9}, 3, 4},
      {"scale 2", {.scale = 2}, 3, 4},
      {"scale 3, ninth column", {.spacing = 9, .scale = 3}, 3, 4},
      {"halved", {.halved = true}, 2, 8},
      {"dos aspect", {.dosAspect = true}, 2, 8},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    const PngLayout layout = ReadPngLayout(ArtPng(picture, look.look));
    EXPECT_EQ(layout.width, RenderArt(picture, look.look).Width());
    EXPECT_EQ(layout.colourType, look.colourType);
    EXPECT_EQ(layout.bitDepth, look.bitDepth);
  }
}

}  // namespace
