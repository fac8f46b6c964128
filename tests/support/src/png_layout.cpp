/*
 * Walks a PNG from its signature to its last byte, chunk by chunk, checking that each one fits and
 * that its CRC matches before anything in it is used. Names are recorded in file order, while
 * header fields and palette are picked up on the way. The order of the chunks is not checked.
 */
#include "testsupport/png_layout.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Bytes of a chunk besides its data: 4 of length, 4 of name and 4 of CRC.
constexpr std::size_t kChunkFrame = 12;

std::uint32_t ReadBe32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

}  // namespace

PngLayout ReadPngLayout(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    throw std::runtime_error("no PNG signature");
  }
  PngLayout layout;
  std::size_t at = kSignature.size();
  while (at < bytes.size()) {
    if (bytes.size() - at < kChunkFrame) throw std::runtime_error("a chunk is cut short");
    const std::uint32_t length = ReadBe32(bytes, at);
    // Compared with what remains, not added to the offset, so a huge length cannot wrap around:
    // with 20 bytes left, at most 8 can be data.
    if (length > bytes.size() - at - kChunkFrame) throw std::runtime_error("a chunk is cut short");
    const std::size_t data = at + 8;
    const std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(data));
    // The CRC covers the name and the data but not the length field.
    const uLong crc = crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4));
    if (crc != ReadBe32(bytes, data + length)) throw std::runtime_error("chunk " + name + " has a wrong CRC");
    layout.chunks.push_back(name);
    if (name == "IHDR" && length >= 10) {
      layout.width = static_cast<int>(ReadBe32(bytes, data));
      layout.height = static_cast<int>(ReadBe32(bytes, data + 4));
      layout.bitDepth = bytes[data + 8];
      layout.colourType = bytes[data + 9];
    }
    if (name == "PLTE") {
      for (std::size_t entry = data; entry + 3 <= data + length; entry += 3) {
        layout.palette.push_back({bytes[entry], bytes[entry + 1], bytes[entry + 2]});
      }
    }
    // A chunk at 8 with 13 data bytes has its data at 16 and its CRC at 29, so the next starts at
    // 33.
    at = data + length + 4;
  }
  return layout;
}
