#include "picture/cp437_glyphs.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "glyph_pattern.h"
#include "psf_fixture.h"

namespace {

using Pattern = std::vector<std::string>;

// 8x8 glyphs; each fixture glyph is one full row at its own height, so every glyph is told apart.
FixtureGlyph Bar(int row, std::vector<char32_t> characters) {
  std::vector<std::uint16_t> rows(8, 0);
  rows[static_cast<std::size_t>(row)] = 0xFF;
  return {rows, std::move(characters), {}};
}

Pattern BarPattern(int row) {
  Pattern rows(8, "........");
  rows[static_cast<std::size_t>(row)] = "########";
  return rows;
}

const Pattern kBox = {
    "........", "........", ".######.", ".#....#.", ".#....#.", ".######.", "........", "........",
};
const Pattern kBlank(8, "........");

TEST(Cp437Glyphs, FindsEachByteThroughItsUnicodeCharacterInTheFontsInTurn) {
  const std::vector<PsfFont> fonts = {
      ParsePsfFont(MakePsf2(
          8, 8, {Bar(0, {U'\u263A'}), Bar(1, {U'\u2554'}), Bar(2, {U'\u25B6'}), Bar(3, {U' '}), Bar(4, {U'\u00A0'})},
          true)),
      ParsePsfFont(
          MakePsf2(8, 8, {Bar(5, {U'A'}), Bar(6, {U'\u2554'}), Bar(7, {U'\u25C4'}), Bar(0, {U'\u25C0'})}, true)),
  };
  const Cp437Glyphs glyphs(fonts);
  EXPECT_EQ(glyphs.Width(), 8);
  EXPECT_EQ(glyphs.Height(), 8);
  EXPECT_EQ(GlyphPattern(glyphs, 0x01), BarPattern(0));  // smiling face from the first font
  EXPECT_EQ(GlyphPattern(glyphs, 0xC9), BarPattern(1));  // double frame corner: the first font wins
  EXPECT_EQ(GlyphPattern(glyphs, 'A'), BarPattern(5));   // only the second font has it
  EXPECT_EQ(GlyphPattern(glyphs, 0x10), BarPattern(2));  // right pointer through its look-alike
  EXPECT_EQ(GlyphPattern(glyphs, 0x11), BarPattern(7));  // left pointer: its own glyph before a look-alike
  EXPECT_EQ(GlyphPattern(glyphs, 0xFF), BarPattern(4));  // no-break space, as the font draws it
  EXPECT_EQ(GlyphPattern(glyphs, 'B'), kBox);            // in no font
  EXPECT_EQ(GlyphPattern(glyphs, 0x00), kBlank);
  EXPECT_EQ(GlyphPattern(glyphs, ' '), kBlank);  // blank even where a font inks the space
}

TEST(Cp437Glyphs, AFontWithoutTableGivesGlyphsByPosition) {
  constexpr int kGlyphs = 66;
  std::vector<FixtureGlyph> bars;
  bars.reserve(kGlyphs);
  for (int i = 0; i < kGlyphs; ++i) bars.push_back(Bar(i % 8, {}));
  const std::vector<PsfFont> fonts = {ParsePsfFont(MakePsf2(8, 8, bars, false))};
  const Cp437Glyphs glyphs(fonts);
  EXPECT_EQ(GlyphPattern(glyphs, 0x01), BarPattern(1));
  EXPECT_EQ(GlyphPattern(glyphs, 'A'), BarPattern('A' % 8));
  EXPECT_EQ(GlyphPattern(glyphs, 'B'), kBox);  // past the font's last glyph
  EXPECT_EQ(GlyphPattern(glyphs, 0x00), kBlank);
}

TEST(Cp437Glyphs, RefusesNoFontsAndFontsOfDifferentSizes) {
  EXPECT_THROW(Cp437Glyphs(std::vector<PsfFont>{}), PsfFontError);
  const std::vector<PsfFont> mixed = {ParsePsfFont(MakePsf2(8, 8, {Bar(0, {U'A'})}, true)),
                                      ParsePsfFont(MakePsf2(8, 6, {{{0, 0, 0, 0, 0, 0}, {U'B'}, {}}}, true))};
  EXPECT_THROW(Cp437Glyphs{mixed}, PsfFontError);
}

}  // namespace
