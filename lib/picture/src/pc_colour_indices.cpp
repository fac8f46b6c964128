/*
 * Translates pixels to palette numbers by exact match, remembering the last colour found, and
 * gives up at the first pixel outside the palette.
 */
#include "pc_colour_indices.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "console/pc_palette.h"

std::optional<std::vector<std::uint8_t>> PcColourIndices(const RgbImage& image) {
  std::vector<std::uint8_t> indices;
  indices.reserve(image.Pixels().size());
  // Pixels come in runs of one colour, so most need no search.
  Rgb last = kVgaPalette[0];
  // Must stay the number of the colour in last; palette entry 0 makes the pair valid before the
  // first pixel.
  std::uint8_t lastIndex = 0;
  for (const Rgb& pixel : image.Pixels()) {
    if (pixel != last) {
      const auto found = std::find(kVgaPalette.begin(), kVgaPalette.end(), pixel);
      if (found == kVgaPalette.end()) return std::nullopt;
      last = pixel;
      lastIndex = static_cast<std::uint8_t>(std::distance(kVgaPalette.begin(), found));
    }
    indices.push_back(lastIndex);
  }
  return indices;
}
