#pragma once
// The character and attribute pairs, row after row, that BinaryText and XBin hold.

#include <cstdint>
#include <span>
#include <vector>

#include "art_file.h"
#include "art_reading.h"

// Reads a grid of that width from the pairs into the picture's window of it; a last row that the
// bytes cut short keeps blanks.
ReadArt ReadGrid(std::span<const std::uint8_t> pairs, int width, bool iceColours, ArtWindow window = {});
std::vector<std::uint8_t> GridOf(const ArtPicture& picture, bool iceColours);
