#pragma once
// PC attributes as terminal colours (SGR).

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

// The whole SGR sequence, from a reset, for a cell's foreground and background of 0-15 and its
// blink: bright backgrounds as 100-107 (as 40-47 with 8 colours, which have none).
std::string CellSgr(int foreground, int background, bool blink, ColourMode mode);
