#pragma once
// Colours beyond the 16 of the PC, as editors and terminals write them (the 256-colour palette
// and 24-bit colours), each taken to the nearest of the 16.

#include <cstdint>

struct PcColour {
  std::uint8_t colour = 0;  // 0-15
  bool exact = true;        // false when the colour asked for is none of the 16
};

// The nearest in RGB; of two as near, the lower number.
PcColour NearestPcColour(int red, int green, int blue);
// The 256-colour palette's first 16 are the 16 colours in ANSI order; the rest, a 6x6x6 cube
// and 24 greys, are taken to the nearest.
PcColour PcColourOfIndex(int index);
