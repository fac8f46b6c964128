// The built-in VGA font: DOS's glyphs in code page 437's order.
#include "picture/vga_glyphs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "glyph_pattern.h"

namespace {

TEST(VgaGlyphs, EveryByteHasTheGlyphOfItsCharacter) {
  const Cp437Glyphs& glyphs = VgaGlyphs();
  ASSERT_EQ(glyphs.Width(), 8);
  ASSERT_EQ(glyphs.Height(), 16);
  EXPECT_EQ(GlyphPattern(glyphs, 'A'),
            (std::vector<std::string>{"........", "........", "...#....", "..###...", ".##.##..", "##...##.",
                                      "##...##.", "#######.", "##...##.", "##...##.", "##...##.", "##...##.",
                                      "........", "........", "........", "........"}));
  // Where code page 865 has Nordic letters, code page 437's own: the cent sign is a c with a
  // stroke, the yen sign a Y with bars, and the guillemets point right.
  EXPECT_EQ(GlyphPattern(glyphs, 0x9B)[6], "##......") << "¢";
  EXPECT_EQ(GlyphPattern(glyphs, 0x9D)[3], ".##..##.") << "¥";
  EXPECT_EQ(GlyphPattern(glyphs, 0xAF)[7], "..##.##.") << "»";
  EXPECT_NE(GlyphPattern(glyphs, 0xAE), GlyphPattern(glyphs, 0xAF));
}

}  // namespace
