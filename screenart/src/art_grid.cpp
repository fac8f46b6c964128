/*
 * Turns character and attribute pairs into a picture and back, in row order; reading walks the
 * whole art but keeps just the cells inside the window.
 */
#include "art_grid.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

ReadArt ReadGrid(std::span<const std::uint8_t> pairs, int width, bool iceColours, ArtWindow window) {
  ReadArt art;
  const std::size_t cells = pairs.size() / 2;
  const auto columns = static_cast<std::size_t>(width);
  art.width = cells == 0 ? 0 : width;
  art.drawnWidth = art.width;
  // Rounds up so that a part row counts: 170 cells at width 80 give 249 / 80 = 3 rows. The width
  // divides, so it must not be 0.
  art.height = static_cast<int>((cells + columns - 1) / columns);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    // Signed, because column 5 with window.left 10 must give -5 and be counted as cut.
    const long column = static_cast<long>(cell % columns) - window.left;
    const long row = static_cast<long>(cell / columns) - window.top;
    if (column < 0 || column >= kArtColumns || row < 0 || row >= kArtRows) {
      ++art.cutCells;
      continue;
    }
    art.picture.At(static_cast<int>(column), static_cast<int>(row)) =
        CellOf(pairs[2 * cell], pairs[2 * cell + 1], iceColours);
  }
  return art;
}

std::vector<std::uint8_t> GridOf(const ArtPicture& picture, bool iceColours) {
  std::vector<std::uint8_t> pairs;
  pairs.reserve(std::size_t{2} * kArtCells);
  for (const ArtCell& cell : picture.Cells()) {
    pairs.push_back(cell.character);
    pairs.push_back(AttributeOf(cell, iceColours));
  }
  return pairs;
}
