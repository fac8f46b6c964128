#pragma once
// Colours beyond the 16 of the PC, as editors and terminals write them (the 256-colour palette
// and 24-bit colours), each taken to the nearest of the 16, and whether that is the colour asked.

#include <cstdint>

struct PcColour {
  std::uint8_t colour = 0;  // 0-15
  bool exact = true;        // false when the colour asked for is none of the 16
};

// Channels 0-255.
PcColour NearestPcColour(int red, int green, int blue);
// Index 0-255: the first 16 are the 16 colours exactly.
PcColour PcColourOfIndex(int index);
