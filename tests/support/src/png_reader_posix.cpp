/*
 * Decodes a PNG file into an RgbImage with libpng's simplified API, and throws with libpng's own
 * message when opening or decoding fails.
 */
#include "testsupport/png_reader.h"

#include <png.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

RgbImage ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  // Set after the header is read, this makes libpng convert the file's own format to three bytes a
  // pixel, the layout the Rgb buffer needs.
  png.format = PNG_FORMAT_RGB;
  RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  std::vector<Rgb> pixels(image.Pixels().size());
  // A row stride of 0 means rows without padding, so in a picture 4 wide the pixel (1, 2) is at
  // index 9.
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("cannot decode " + path + ": " + message);
  }
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.Set(x, y, pixels[static_cast<std::size_t>(y) * image.Width() + x]);
    }
  }
  return image;
}
