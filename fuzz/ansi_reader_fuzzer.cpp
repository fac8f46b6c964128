// The .ans reader on any bytes, read as code page 437, as UTF-8 (a byte-order mark first or not)
// and as it detects: it refuses them with ArtFormatError or gives an 80x20 picture of valid
// cells, and what it says it cut agrees with the size it says the art has. Read again with a
// width and a window that the bytes choose, the picture's cells are still valid.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ans_reader.h"

namespace {

void RequireValidCells(const ReadArt& art) {
  static_assert(sizeof(art.picture.Cells()) / sizeof(ArtCell) == kArtCells);
  for (const ArtCell& cell : art.picture.Cells()) {
    if (cell.foreground > 15 || cell.background > 15) std::abort();
  }
}

// A width of 1 to 256 and a window up to 255 rows and columns in.
ArtReading ChosenReading(std::span<const std::uint8_t> bytes) {
  ArtReading reading;
  if (bytes.size() < 3) return reading;
  reading.width = bytes[0] + 1;
  reading.window = {bytes[1], bytes[2]};
  return reading;
}

void Check(std::span<const std::uint8_t> bytes, TextEncoding encoding) {
  ReadArt art;
  ArtReading reading;
  reading.encoding = encoding;
  try {
    art = ReadAnsi(bytes, reading);
    ArtReading chosen = ChosenReading(bytes);
    chosen.encoding = encoding;
    RequireValidCells(ReadAnsi(bytes, chosen));
  } catch (const ArtFormatError&) {
    return;
  }
  RequireValidCells(art);
  const bool fits = art.drawnWidth <= kArtColumns && art.height <= kArtRows;
  if (art.drawnWidth < 0 || art.drawnWidth > art.width || art.height < 0 || art.cutCells < 0 ||
      (fits && art.cutCells != 0) || (!fits && art.cutCells == 0)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const TextEncoding encoding : {TextEncoding::kDetect, TextEncoding::kCp437, TextEncoding::kUtf8}) {
    Check(bytes, encoding);
  }
  return 0;
}
