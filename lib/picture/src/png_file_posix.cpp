/*
 * Encodes pictures as PNG with libpng's simplified API, into memory or straight to a file. Both
 * ways start from the header that Described fills in and pass the image's own pixel vector, with a
 * row stride of 0 for rows without padding.
 */
#include "picture/png_file.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

static_assert(sizeof(Rgb) == 3, "pixels are handed to libpng as packed RGB triples");

namespace {

png_image Described(const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGB;
  return png;
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const RgbImage& image) {
  png_image png = Described(image);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  bool written = png_image_write_to_memory(&png, nullptr, &size, 0, image.Pixels().data(), 0, nullptr) != 0;
  std::vector<std::uint8_t> bytes(size);
  // Runs only if measuring succeeded, so that a failure there keeps its message and nothing is
  // written to a buffer of unknown size.
  written = written && png_image_write_to_memory(&png, bytes.data(), &size, 0, image.Pixels().data(), 0, nullptr) != 0;
  const std::string message = written ? "" : png.message;
  png_image_free(&png);
  if (!written) throw PngError("cannot encode a PNG picture: " + message);
  // The second call has set size to the bytes it really wrote, so the result ends there.
  bytes.resize(size);
  return bytes;
}

void WritePng(const RgbImage& image, const std::string& path) {
  png_image png = Described(image);
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.Pixels().data(), 0, nullptr) != 0;
  const std::string message = written ? "" : png.message;
  png_image_free(&png);
  if (!written) throw PngError("cannot write " + path + ": " + message);
}
