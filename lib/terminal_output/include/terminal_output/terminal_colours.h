#pragma once
// PC attributes as terminal colours (SGR), and terminal colours back to the nearest PC colour.

#include <cstdint>
#include <optional>
#include <string>

#include "console/pc_palette.h"

// kAnsi: the terminal's 16 colours; kEightColours: 8, with bold for the bright foregrounds;
// kTrueColour: the exact VGA palette.
enum class ColourMode { kAnsi, kEightColours, kTrueColour };

// The SGR sequence that turns the terminal's colours from `from` (nothing: unknown) into the
// attribute's: foreground 0-15 (bright ones as 90-97, or as bold with 8 colours), background
// 0-7, blink as 5. Empty when nothing changes.
std::string AttributeSgr(std::uint8_t attribute, std::optional<std::uint8_t> from, ColourMode mode);

// The PC colour among the first `count` (8 for backgrounds, 16 for foregrounds) closest to a colour.
int NearestPcColour(Rgb colour, int count = 16);
// The colour of an xterm 256-colour palette index.
Rgb XtermColour(int index);
