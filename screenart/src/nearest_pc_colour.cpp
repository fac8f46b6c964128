/*
 * Finds the nearest PC colour through the Rgb overload, then compares its palette entry with the
 * colour asked to set exact. Palette indexes become RGB first.
 */
#include "nearest_pc_colour.h"
#include <cstddef>
#include <cstdint>

#include "console/pc_palette.h"

PcColour NearestPcColour(int red, int green, int blue) {
  const Rgb rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
  const int nearest = NearestPcColour(rgb);
  return {static_cast<std::uint8_t>(nearest), kVgaPalette[static_cast<std::size_t>(nearest)] == rgb};
}

PcColour PcColourOfIndex(int index) {
  const Rgb rgb = XtermColour(index);
  return NearestPcColour(rgb.red, rgb.green, rgb.blue);
}
