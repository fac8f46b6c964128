#include "picture/png_file.h"

#include <gtest/gtest.h>
#include <cstdint>

#include "psf_fixture.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"

namespace {

TEST(PngFile, WritesPixelsThatReadBackExactly) {
  const ScratchFolder dir;
  RgbImage image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      image.Set(x, y, Rgb{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 0xA5});
    }
  }
  WritePng(image, dir / "picture.png");
  const RgbImage back = ReadPng(dir / "picture.png");
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  EXPECT_EQ(back.Pixels(), image.Pixels());
}

TEST(PngFile, ReportsAFileItCannotWrite) {
  const ScratchFolder dir;
  EXPECT_THROW(WritePng(RgbImage(2, 2), dir / "no such directory/picture.png"), PngError);
}

}  // namespace
