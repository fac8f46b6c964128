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

// Writes the picture as an 8-bit RGB PNG file; throws PngError when it cannot.
void WritePng(const RgbImage& image, const std::string& path);
// The bytes of that file.
std::vector<std::uint8_t> PngBytes(const RgbImage& image);
