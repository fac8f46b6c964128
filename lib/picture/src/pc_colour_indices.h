#pragma once
// A picture drawn in the 16 PC colours as their numbers, which the PNG writers store as a palette
// picture of 4 bits a pixel.

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/rgb_image.h"

// Each pixel's PC colour, rows from the top; none when some pixel has another colour.
std::optional<std::vector<std::uint8_t>> PcColourIndices(const RgbImage& image);
