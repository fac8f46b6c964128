#include "terminal_output/terminal_colours.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

int Foreground(std::uint8_t attribute) { return attribute & 0x0F; }
bool Bright(std::uint8_t attribute) { return (attribute & 0x08) != 0; }
int Background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool Blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

void Append(std::string& parameters, const std::string& parameter) {
  if (!parameters.empty()) parameters += ';';
  parameters += parameter;
}

std::string TrueColour(int selector, int pcColour) {
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(pcColour)];
  return std::to_string(selector) + ";2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" +
         std::to_string(rgb.blue);
}

std::string ForegroundParameter(int colour, ColourMode mode) {
  if (mode == ColourMode::kTrueColour) return TrueColour(38, colour);
  const int ansi = SwapRedAndBlue(colour & 0x07);
  return std::to_string((colour & 0x08) != 0 && mode == ColourMode::kAnsi ? 90 + ansi : 30 + ansi);
}

std::string BackgroundParameter(int colour, ColourMode mode) {
  if (mode == ColourMode::kTrueColour) return TrueColour(48, colour);
  return std::to_string(40 + SwapRedAndBlue(colour));
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute, std::optional<std::uint8_t> from, ColourMode mode) {
  std::string parameters;
  if (!from) {
    // Unknown state: reset first, so that no bold, underline or inverse of before survives.
    parameters = "0";
  } else if (*from == attribute) {
    return {};
  }
  if (mode == ColourMode::kEightColours) {
    if (!from || (Foreground(*from) & 0x07) != (Foreground(attribute) & 0x07)) {
      Append(parameters, ForegroundParameter(Foreground(attribute), mode));
    }
    if (Bright(attribute) && (!from || !Bright(*from))) Append(parameters, "1");
    if (!Bright(attribute) && from && Bright(*from)) Append(parameters, "22");
  } else if (!from || Foreground(*from) != Foreground(attribute)) {
    Append(parameters, ForegroundParameter(Foreground(attribute), mode));
  }
  if (!from || Background(*from) != Background(attribute))
    Append(parameters, BackgroundParameter(Background(attribute), mode));
  if (Blinks(attribute) && (!from || !Blinks(*from))) Append(parameters, "5");
  if (!Blinks(attribute) && from && Blinks(*from)) Append(parameters, "25");
  return "\x1b[" + parameters + "m";
}

int NearestPcColour(Rgb colour, int count) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int pc = 0; pc < count; ++pc) {
    const Rgb& candidate = kVgaPalette[static_cast<std::size_t>(pc)];
    const int dr = colour.red - candidate.red;
    const int dg = colour.green - candidate.green;
    const int db = colour.blue - candidate.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = pc;
      bestDistance = distance;
    }
  }
  return best;
}

Rgb XtermColour(int index) {
  if (index < 16) return kVgaPalette[static_cast<std::size_t>(SwapRedAndBlue(index & 0x07) | (index & 0x08))];
  if (index < 232) {
    const int cube = index - 16;
    const auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + step * 40); };
    return {level(cube / 36), level((cube / 6) % 6), level(cube % 6)};
  }
  const auto grey = static_cast<std::uint8_t>(8 + (index - 232) * 10);
  return {grey, grey, grey};
}
