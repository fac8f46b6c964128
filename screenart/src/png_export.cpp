/*
 * Draws an 80x20 picture pixel by pixel with the VGA font and palette, then reshapes the image and
 * encodes it as PNG. RenderArt first makes an image at one pixel per font dot; Shaped then
 * stretches it for the DOS aspect, if asked, and after that halves or enlarges it. Each step
 * returns a new image and leaves its input alone.
 */
#include "png_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/pc_palette.h"
#include "picture/png_file.h"
#include "picture/screen_picture.h"
#include "picture/vga_glyphs.h"

namespace {

// The VGA repeats the eighth column of the line characters in the ninth, so that lines join.
constexpr std::uint8_t kFirstJoined = 0xC0;
constexpr std::uint8_t kLastJoined = 0xDF;
// A 720x400 mode on a 4:3 screen.
constexpr double kDosAspect = 1.35;

bool Ink(const Cp437Glyphs& glyphs, std::uint8_t character, int x, int y) {
  // Columns the font has come straight from it; only the extra ninth column gets here past this
  // line. There 0xC4 repeats its eighth column, while 0xB3 gets background.
  if (x < glyphs.Width()) return glyphs.Ink(character, x, y);
  return character >= kFirstJoined && character <= kLastJoined && glyphs.Ink(character, glyphs.Width() - 1, y);
}

// Weighted average by channel. The weights need not add up to 1, since the sum is divided by their
// total, but that total must be above zero.
Rgb Mix(const std::vector<std::pair<Rgb, double>>& parts) {
  double red = 0;
  double green = 0;
  double blue = 0;
  double total = 0;
  for (const auto& [colour, weight] : parts) {
    red += colour.red * weight;
    green += colour.green * weight;
    blue += colour.blue * weight;
    total += weight;
  }
  const auto channel = [total](double sum) {
    // Adding 0.5 before the cast rounds to nearest, as the cast alone would cut the fraction off.
    return static_cast<std::uint8_t>(std::clamp(sum / total + 0.5, 0.0, 255.0));
  };
  return {channel(red), channel(green), channel(blue)};
}

// Each row of the new height takes the rows of the old that it covers, by how much it covers them.
RgbImage Taller(const RgbImage& image, double factor) {
  const auto height = static_cast<int>(std::lround(image.Height() * factor));
  RgbImage taller(image.Width(), height);
  for (int y = 0; y < height; ++y) {
    const double top = y / factor;
    const double bottom = (y + 1) / factor;
    for (int x = 0; x < image.Width(); ++x) {
      std::vector<std::pair<Rgb, double>> parts;
      // With factor 1.35, new row 1 covers old rows 0.741 to 1.481: 0.259 of row 0 and 0.481 of
      // row 1, so they mix 35 to 65. The height check keeps a rounding error at the last row from
      // reading past the image.
      for (auto source = static_cast<int>(top); source < bottom && source < image.Height(); ++source) {
        const double cover = std::min<double>(bottom, source + 1) - std::max<double>(top, source);
        if (cover > 0) parts.emplace_back(image.At(x, source), cover);
      }
      taller.Set(x, y, Mix(parts));
    }
  }
  return taller;
}

RgbImage Scaled(const RgbImage& image, int scale) {
  RgbImage scaled(image.Width() * scale, image.Height() * scale);
  for (int y = 0; y < scaled.Height(); ++y) {
    for (int x = 0; x < scaled.Width(); ++x) scaled.Set(x, y, image.At(x / scale, y / scale));
  }
  return scaled;
}

RgbImage Halved(const RgbImage& image) {
  // An odd last row or column is dropped, so 2 * x + 1 and 2 * y + 1 stay inside the image.
  RgbImage halved(image.Width() / 2, image.Height() / 2);
  for (int y = 0; y < halved.Height(); ++y) {
    for (int x = 0; x < halved.Width(); ++x) {
      halved.Set(x, y,
                 Mix({{image.At(2 * x, 2 * y), 1},
                      {image.At(2 * x + 1, 2 * y), 1},
                      {image.At(2 * x, 2 * y + 1), 1},
                      {image.At(2 * x + 1, 2 * y + 1), 1}}));
    }
  }
  return halved;
}

RgbImage Shaped(const RgbImage& image, const PngLook& look) {
  const RgbImage tall = look.dosAspect ? Taller(image, kDosAspect) : image;
  // Halving wins over scale, which is then ignored.
  if (look.halved) return Halved(tall);
  return look.scale == 1 ? tall : Scaled(tall, look.scale);
}

}  // namespace

RgbImage RenderArt(const ArtPicture& picture, const PngLook& look) {
  const Cp437Glyphs& glyphs = VgaGlyphs();
  const int width = look.spacing;
  const int height = glyphs.Height();
  RgbImage image(kArtColumns * width, kArtRows * height);
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const ArtCell& cell = picture.At(column, row);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          image.Set(column * width + x, row * height + y,
                    kVgaPalette[Ink(glyphs, cell.character, x, y) ? cell.foreground : cell.background]);
        }
      }
    }
  }
  return Shaped(image, look);
}

std::vector<std::uint8_t> ArtPng(const ArtPicture& picture, const PngLook& look) {
  return PngBytes(RenderArt(picture, look));
}
