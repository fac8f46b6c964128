#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/rgb_image.h"

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture drawn in the 16 PC colours is written as a palette PNG of 4 bits a pixel, the palette
// being those colours in their order; any other as 8-bit RGB. Either way marked as sRGB, and with
// no other chunk than IHDR, sRGB, PLTE, IDAT and IEND, so that the file is the same on every system
// but for its compression.

// Writes the picture as a PNG file; throws PngError when it cannot.
void WritePng(const RgbImage& image, const std::string& path);
// The bytes of that file.
std::vector<std::uint8_t> PngBytes(const RgbImage& image);
