#pragma once
// The 16 colours of the PC text mode as the VGA shows them, and their place in the ANSI order.

#include <array>
#include <cstdint>

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Indexed by PC colour: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// 8-15 their bright forms.
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The PC orders its colour bits blue, green, red; ANSI orders them red, green, blue. The same
// swap turns either index into the other.
constexpr int SwapRedAndBlue(int colour) { return (colour & ~0x05) | ((colour & 0x01) << 2) | ((colour & 0x04) >> 2); }
static_assert(SwapRedAndBlue(1) == 4 && SwapRedAndBlue(4) == 1, "SGR red is PC colour 4");
static_assert(SwapRedAndBlue(3) == 6 && SwapRedAndBlue(6) == 3, "SGR yellow is PC colour 6 (brown)");

// The PC colour among the first `count` (8 for backgrounds, 16 for foregrounds) closest to a
// colour in RGB; of two as close, the lower number.
int NearestPcColour(Rgb colour, int count = 16);
// The colour of an xterm 256-colour palette index: the 16 colours in ANSI order, a 6x6x6 cube,
// 24 greys.
Rgb XtermColour(int index);
