#include "picture/png_file.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "testsupport/file_bytes.h"
#include "testsupport/png_layout.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

namespace {

// Every pixel differs from its neighbours in each channel, so that swapped channels, rows or
// columns show.
RgbImage Gradient() {
  RgbImage image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The factors keep the largest values within a byte: 4 * 50 = 200 and 2 * 100 = 200.
      image.Set(x, y, Rgb{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 0xA5});
    }
  }
  return image;
}

// All 16 PC colours, an odd number a row, so that two pixels share a byte across the row's end
// if the packing is wrong, and each row's colours differ from the one above.
RgbImage PcColours() {
  RgbImage image(7, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) image.Set(x, y, kVgaPalette[static_cast<std::size_t>((y * 7 + x * 3) % 16)]);
  }
  return image;
}

// One colour that is not a PC colour among PC colours.
RgbImage NearlyPcColours() {
  RgbImage image = PcColours();
  image.Set(6, 2, Rgb{0xAA, 0x55, 0x01});
  return image;
}

void ExpectSamePicture(const RgbImage& back, const RgbImage& image) {
  ASSERT_EQ(back.Width(), image.Width());
  ASSERT_EQ(back.Height(), image.Height());
  EXPECT_EQ(back.Pixels(), image.Pixels());
}

constexpr int kRgb = 2;
constexpr int kPalette = 3;

struct Case {
  const char* name;
  RgbImage image;
  int colourType;
  int bitDepth;
  std::vector<std::string> chunks;
};

// The same chunks on every system; the 16 PC colours as a palette of 4 bits a pixel.
TEST(PngFile, WritesPcColoursAsAPaletteAndOthersAsRgb) {
  const ScratchFolder dir;
  const std::vector<Case> cases = {
      {"pc colours", PcColours(), kPalette, 4, {"IHDR", "sRGB", "PLTE", "IDAT", "IEND"}},
      {"one other colour", NearlyPcColours(), kRgb, 8, {"IHDR", "sRGB", "IDAT", "IEND"}},
      {"gradient", Gradient(), kRgb, 8, {"IHDR", "sRGB", "IDAT", "IEND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".png");
    WritePng(c.image, path);
    ExpectSamePicture(ReadPng(path), c.image);
    const std::vector<std::uint8_t> file = ReadBytes(path);
    EXPECT_EQ(PngBytes(c.image), file) << "the bytes in memory are those of the file";
    const PngLayout layout = ReadPngLayout(file);
    EXPECT_EQ(layout.width, c.image.Width());
    EXPECT_EQ(layout.height, c.image.Height());
    EXPECT_EQ(layout.colourType, c.colourType);
    EXPECT_EQ(layout.bitDepth, c.bitDepth);
    EXPECT_EQ(layout.chunks, c.chunks);
    const std::vector<Rgb> pcPalette(kVgaPalette.begin(), kVgaPalette.end());
    EXPECT_EQ(layout.palette, c.colourType == kPalette ? pcPalette : std::vector<Rgb>{});
  }
}

TEST(PngFile, TakesItsNameAsUtf8) {
  const ScratchFolder dir;
  const std::filesystem::path file = dir.Path() / std::filesystem::path(u8"bild-\u00e6\u00f8\u20ac.png");
  const RgbImage image = Gradient();
  WritePng(image, Utf8OfPath(file));
  // A write and a read that garble the name alike would still agree, so the name on disk is
  // checked on its own.
  ASSERT_TRUE(std::filesystem::exists(file));
  ExpectSamePicture(ReadPng(Utf8OfPath(file)), image);
}

TEST(PngFile, ReportsAFileItCannotWrite) {
  const ScratchFolder dir;
  EXPECT_THROW(WritePng(RgbImage(2, 2), dir / "no such directory/picture.png"), PngError);
}

}  // namespace
