// The .ans reader on any bytes: it refuses them with ArtFormatError or gives an 80x20 picture
// of valid cells, and what it says it cut agrees with the size it says the art has.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ans_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadArt art;
  try {
    art = ReadAnsi(std::span(data, size));
  } catch (const ArtFormatError&) {
    return 0;
  }
  static_assert(sizeof(art.picture.Cells()) / sizeof(ArtCell) == kArtCells);
  for (const ArtCell& cell : art.picture.Cells()) {
    if (cell.foreground > 15 || cell.background > 15) std::abort();
  }
  const bool fits = art.width <= kArtColumns && art.height <= kArtRows;
  if (art.width < 0 || art.height < 0 || art.cutCells < 0 || (fits && art.cutCells != 0) ||
      (!fits && art.cutCells == 0)) {
    std::abort();
  }
  return 0;
}
