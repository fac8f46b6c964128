#include "nearest_pc_colour.h"

#include <array>

#include "console/pc_palette.h"

namespace {

constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Square(int value) { return value * value; }

}  // namespace

PcColour NearestPcColour(int red, int green, int blue) {
  PcColour nearest;
  int best = -1;
  for (std::size_t colour = 0; colour < kVgaPalette.size(); ++colour) {
    const Rgb& rgb = kVgaPalette[colour];
    const int distance = Square(rgb.red - red) + Square(rgb.green - green) + Square(rgb.blue - blue);
    if (best < 0 || distance < best) {
      best = distance;
      nearest = {static_cast<std::uint8_t>(colour), distance == 0};
    }
  }
  return nearest;
}

PcColour PcColourOfIndex(int index) {
  if (index < kCubeStart) return {static_cast<std::uint8_t>((index & 0x08) | SwapRedAndBlue(index & 0x07)), true};
  if (index < kGreyStart) {
    const int cube = index - kCubeStart;
    return NearestPcColour(kCubeLevels[static_cast<std::size_t>(cube / 36)],
                           kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
                           kCubeLevels[static_cast<std::size_t>(cube % 6)]);
  }
  const int grey = 8 + 10 * (index - kGreyStart);
  return NearestPcColour(grey, grey, grey);
}
