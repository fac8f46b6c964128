/*
 * Writes a picture to a PNG file through libpng's simplified API, handing over the pixel vector as
 * it stands.
 */
#include "picture/png_file.h"

#include <png.h>

#include <string>

static_assert(sizeof(Rgb) == 3, "pixels are handed to libpng as packed RGB triples");

void WritePng(const RgbImage& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows follow each other without padding, as RgbImage
  // stores them.
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.Pixels().data(), 0, nullptr) != 0;
  const std::string message = written ? "" : png.message;
  png_image_free(&png);
  if (!written) throw PngError("cannot write " + path + ": " + message);
}
