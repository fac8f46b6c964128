/*
 * Checks that a picture written as PNG, to a file or to memory, comes back from ReadPng with the
 * same size and pixels. The tests share one small gradient and one comparison, and each works in a
 * scratch folder of its own. A file that cannot be created must surface as PngError.
 */
#include "picture/png_file.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <vector>

#include "psf_fixture.h"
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

void ExpectSamePicture(const RgbImage& back, const RgbImage& image) {
  ASSERT_EQ(back.Width(), image.Width());
  ASSERT_EQ(back.Height(), image.Height());
  EXPECT_EQ(back.Pixels(), image.Pixels());
}

TEST(PngFile, WritesPixelsThatReadBackExactly) {
  const ScratchFolder dir;
  const RgbImage image = Gradient();
  WritePng(image, dir / "picture.png");
  ExpectSamePicture(ReadPng(dir / "picture.png"), image);
}

TEST(PngFile, EncodesInMemoryWhatAFileHolds) {
  const ScratchFolder dir;
  const RgbImage image = Gradient();
  const std::vector<std::uint8_t> bytes = PngBytes(image);
  // The unnamed stream closes at the end of this statement, so the file is complete before ReadPng
  // opens it.
  std::ofstream(dir.Path() / "picture.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ExpectSamePicture(ReadPng(dir / "picture.png"), image);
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
