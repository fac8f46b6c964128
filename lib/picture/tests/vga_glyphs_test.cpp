// The built-in VGA font: code page 437's own glyphs, every one as ANSI-art viewers draw it.
#include "picture/vga_glyphs.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph_pattern.h"
#include "vga_reference_glyphs.h"

namespace {

std::vector<std::string> ReferencePattern(std::uint8_t byte) {
  std::vector<std::string> rows;
  for (const std::uint8_t bits : kVgaReferenceGlyphs[byte]) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += (bits & (0x80 >> x)) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(VgaGlyphs, EveryGlyphIsCodePage437s) {
  const Cp437Glyphs& glyphs = VgaGlyphs();
  ASSERT_EQ(glyphs.Width(), 8);
  ASSERT_EQ(glyphs.Height(), 16);
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    EXPECT_EQ(GlyphPattern(glyphs, byte), ReferencePattern(byte)) << "glyph of byte " << value;
  }
}

}  // namespace
