/*
 * Maps colours between RGB, the PC palette and xterm's 256 indexes.
 */
#include "console/pc_palette.h"

#include <cstddef>
#include <cstdint>
#include <limits>

int NearestPcColour(Rgb colour, int count) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int pc = 0; pc < count; ++pc) {
    const Rgb& candidate = kVgaPalette[static_cast<std::size_t>(pc)];
    const int dr = colour.red - candidate.red;
    const int dg = colour.green - candidate.green;
    const int db = colour.blue - candidate.blue;
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie.
    if (distance < bestDistance) {
      best = pc;
      bestDistance = distance;
    }
  }
  return best;
}

Rgb XtermColour(int index) {
  // The two palettes swap red and blue; bit 3, brightness, stays: 9 becomes 12.
  if (index < 16) return kVgaPalette[static_cast<std::size_t>(SwapRedAndBlue(index & 0x07) | (index & 0x08))];
  if (index < 232) {
    // Index 110 is cube 94, steps 2, 3, 4, giving levels 135, 175, 215.
    const int cube = index - 16;
    const auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + step * 40); };
    return {level(cube / 36), level((cube / 6) % 6), level(cube % 6)};
  }
  const auto grey = static_cast<std::uint8_t>(8 + (index - 232) * 10);
  return {grey, grey, grey};
}
