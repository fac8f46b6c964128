/*
 * Builds the escape sequences that set a terminal's colours from PC text attributes. One path
 * compares a new attribute with the previous one and emits only the parameters that differ; the
 * other always starts from a reset and takes foreground, background and blink separately. Both
 * collect parameters in a semicolon-separated string and share the helpers that turn a PC colour
 * into a parameter for the chosen mode. No state is kept here, so the caller must supply the
 * previous attribute.
 */
#include "terminal_output/terminal_colours.h"

#include <cstddef>
#include <cstdint>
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
  // PC colours hold blue in bit 0 and red in bit 2, ANSI the reverse: PC 14 has low bits 6, which
  // become 3, giving 93 with 16 colours and 33 with 8.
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
  // Brightness is a separate parameter here, so only the low three bits are compared: 0x07 to 0x0F
  // sends just "1".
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
  // The parameters can't be empty here, since every attribute bit is covered above; an empty list
  // would mean a reset.
  return "\x1b[" + parameters + "m";
}

std::string CellSgr(int foreground, int background, bool blink, ColourMode mode) {
  std::string parameters = "0";
  Append(parameters, ForegroundParameter(foreground, mode));
  if (mode == ColourMode::kEightColours && (foreground & 0x08) != 0) Append(parameters, "1");
  if (mode == ColourMode::kAnsi && (background & 0x08) != 0) {
    Append(parameters, std::to_string(100 + SwapRedAndBlue(background & 0x07)));
  } else {
    // Background 12 is masked to 4 with 8 colours, giving 41; true colour keeps all four bits for
    // the palette.
    Append(parameters, BackgroundParameter(mode == ColourMode::kTrueColour ? background : background & 0x07, mode));
  }
  if (blink) Append(parameters, "5");
  return "\x1b[" + parameters + "m";
}
