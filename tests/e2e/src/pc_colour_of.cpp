#include "pc_colour_of.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

struct VgaColour {
  int ansiIndex;  // SGR 30-37 and 90-97 less 30 and 82
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// Indexed by PC colour.
constexpr std::array<VgaColour, 16> kVgaColours = {{
    {0, 0x00, 0x00, 0x00},   // black
    {4, 0x00, 0x00, 0xAA},   // blue
    {2, 0x00, 0xAA, 0x00},   // green
    {6, 0x00, 0xAA, 0xAA},   // cyan
    {1, 0xAA, 0x00, 0x00},   // red
    {5, 0xAA, 0x00, 0xAA},   // magenta
    {3, 0xAA, 0x55, 0x00},   // brown
    {7, 0xAA, 0xAA, 0xAA},   // light grey
    {8, 0x55, 0x55, 0x55},   // dark grey
    {12, 0x55, 0x55, 0xFF},  // light blue
    {10, 0x55, 0xFF, 0x55},  // light green
    {14, 0x55, 0xFF, 0xFF},  // light cyan
    {9, 0xFF, 0x55, 0x55},   // light red
    {13, 0xFF, 0x55, 0xFF},  // light magenta
    {11, 0xFF, 0xFF, 0x55},  // yellow
    {15, 0xFF, 0xFF, 0xFF},  // white
}};

}  // namespace

int PcColourOf(const VTermColor& colour) {
  const bool indexed = VTERM_COLOR_IS_INDEXED(&colour);
  if (!indexed &&
      (!VTERM_COLOR_IS_RGB(&colour) || VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))) {
    return -1;
  }
  for (int pc = 0; pc < 16; ++pc) {
    const VgaColour& vga = kVgaColours[static_cast<std::size_t>(pc)];
    const bool same = indexed
                          ? vga.ansiIndex == colour.indexed.idx
                          : vga.red == colour.rgb.red && vga.green == colour.rgb.green && vga.blue == colour.rgb.blue;
    if (same) return pc;
  }
  return -1;
}
