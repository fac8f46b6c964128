// The PNG picture's letters, aspect and scale, in the manner of ANSI-art viewers.
#include "png_export.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

#include "console/pc_palette.h"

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

}  // namespace
