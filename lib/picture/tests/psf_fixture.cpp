/*
 * Builds PSF1 and PSF2 console fonts byte by byte, and writes byte vectors to gzipped or plain
 * files. Both builders lay out a header, then the glyph bitmaps, then, if asked, a Unicode table
 * with one entry per glyph in the same order. The Put helpers append to the end of the vector, so
 * the order of the calls is the layout of the file.
 */
#include "psf_fixture.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Takes 32 bits but writes the low 16, so a character passed here must be at most U+FFFF.
void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Writes one to three bytes, so c must be at most U+FFFF. U+0391 takes the second branch: 0xC0 |
// 0x0E = 0xCE, then 0x80 | 0x11 = 0x91.
void PutUtf8(std::vector<std::uint8_t>& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::vector<std::uint8_t> MakePsf1(int height, const std::vector<FixtureGlyph>& glyphs, bool withTable) {
  constexpr std::size_t kGlyphs = 256;
  std::vector<std::uint8_t> out = {0x36, 0x04, static_cast<std::uint8_t>(withTable ? 0x02 : 0x00),
                                   static_cast<std::uint8_t>(height)};
  for (std::size_t g = 0; g < kGlyphs; ++g) {
    for (int y = 0; y < height; ++y) {
      // A given glyph needs at least height rows, since at() throws on a missing one.
      out.push_back(g < glyphs.size() ? static_cast<std::uint8_t>(glyphs[g].rows.at(static_cast<std::size_t>(y))) : 0);
    }
  }
  if (!withTable) return out;
  for (std::size_t g = 0; g < kGlyphs; ++g) {
    if (g < glyphs.size()) {
      for (const char32_t c : glyphs[g].characters) PutLe16(out, c);
      if (!glyphs[g].sequence.empty()) {
        // The sequence runs up to the 0xFFFF that ends the glyph's entry, so it has to come after
        // the single characters.
        PutLe16(out, 0xFFFE);
        for (const char32_t c : glyphs[g].sequence) PutLe16(out, c);
      }
    }
    // Blank glyphs get an end mark too, because entries belong to glyphs by position alone.
    PutLe16(out, 0xFFFF);
  }
  return out;
}

std::vector<std::uint8_t> MakePsf2(int width, int height, const std::vector<FixtureGlyph>& glyphs, bool withTable) {
  const auto bytesPerRow = static_cast<std::uint32_t>((width + 7) / 8);
  std::vector<std::uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};
  PutLe32(out, 0);   // version
  PutLe32(out, 32);  // header size
  PutLe32(out, withTable ? 1 : 0);
  PutLe32(out, static_cast<std::uint32_t>(glyphs.size()));
  PutLe32(out, bytesPerRow * static_cast<std::uint32_t>(height));
  PutLe32(out, static_cast<std::uint32_t>(height));
  PutLe32(out, static_cast<std::uint32_t>(width));
  for (const FixtureGlyph& glyph : glyphs) {
    for (int y = 0; y < height; ++y) {
      // Rows are given with the leftmost pixel in bit width-1; the file wants it in the top bit.
      const std::uint32_t row = std::uint32_t{glyph.rows.at(static_cast<std::size_t>(y))}
                                << (bytesPerRow * 8 - static_cast<std::uint32_t>(width));
      // The top byte goes first. At width 10 the leftmost pixel is 0x200, shifted by 6 to 0x8000
      // and written as 0x80, 0x00.
      for (std::uint32_t b = bytesPerRow; b-- > 0;) out.push_back(static_cast<std::uint8_t>(row >> (b * 8)));
    }
  }
  if (!withTable) return out;
  for (const FixtureGlyph& glyph : glyphs) {
    for (const char32_t c : glyph.characters) PutUtf8(out, c);
    if (!glyph.sequence.empty()) {
      // 0xFE and 0xFF never occur in UTF-8, so they can serve as marks between the characters.
      out.push_back(0xFE);
      for (const char32_t c : glyph.sequence) PutUtf8(out, c);
    }
    out.push_back(0xFF);
  }
  return out;
}

void WriteGzipFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path);
  const int written = gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  // Closed before the count is checked, so that the throw does not leak the handle.
  gzclose(file);
  if (written != static_cast<int>(bytes.size())) throw std::runtime_error("cannot write " + path);
}

void WritePlainFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}
