#pragma once
// How a PNG file is laid out, read from its bytes: its chunks in order, the header's fields and
// the palette, to check what kind of file the writer chose.

#include <cstdint>
#include <string>
#include <vector>

#include "console/pc_palette.h"

struct PngLayout {
  std::vector<std::string> chunks;
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::vector<Rgb> palette;
};

// Throws std::runtime_error on what is no PNG stream of whole chunks with sound CRCs.
PngLayout ReadPngLayout(const std::vector<std::uint8_t>& bytes);
