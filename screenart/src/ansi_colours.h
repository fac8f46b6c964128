#pragma once
// SGR numbers its eight colours red-green-blue from bit 0; the PC numbers them blue-green-red.
// Swapping bits 0 and 2 goes either way.

#include <cstdint>

constexpr std::uint8_t SwapAnsiAndPcColour(std::uint8_t colour) {
  return static_cast<std::uint8_t>((colour & 0x02) | (colour & 0x01) << 2 | (colour & 0x04) >> 2);
}
static_assert(SwapAnsiAndPcColour(1) == 4 && SwapAnsiAndPcColour(4) == 1, "SGR red is PC colour 4");
static_assert(SwapAnsiAndPcColour(3) == 6 && SwapAnsiAndPcColour(6) == 3, "SGR yellow is PC colour 6 (brown)");
