// Characters that code page 437 lacks, read from UTF-8 art as the glyph that looks like them.
#include "lookalike_glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <optional>
#include <string>
#include <vector>

#include "ans_reader.h"
#include "art_test_support.h"
#include "console/cp437.h"
#include "util/utf8.h"

namespace {

struct LookAlikeCase {
  char32_t character;
  std::uint8_t glyph;
};

const LookAlikeCase kLookAlikes[] = {
    {U'\u03B2', 0xE1}, {U'\u03BC', 0xE6}, {U'\u2126', 0xEA}, {U'\u2211', 0xE4}, {U'\u03D5', 0xED}, {U'\u2205', 0xED},
    {U'\u03F5', 0xEE}, {U'\u2208', 0xEE}, {U'\u220A', 0xEE}, {U'\u03B8', 0xE9}, {U'\u0278', 0xED}, {U'\u2300', 0xED},
    {U'\u2202', 0xEB}, {U'\u22C2', 0xEF}, {U'\u22C5', 0xFA}, {U'\u2218', 0xF8}, {U'\u25AA', 0xFE}, {U'\u25FC', 0xFE},
    {U'\u2713', 0xFB}, {U'\u2A7D', 0xF3}, {U'\u2A7E', 0xF2}, {U'\u0391', 'A'},  {U'\u0392', 'B'},  {U'\u0395', 'E'},
    {U'\u0396', 'Z'},  {U'\u0397', 'H'},  {U'\u0399', 'I'},  {U'\u039A', 'K'},  {U'\u039C', 'M'},  {U'\u039D', 'N'},
    {U'\u039F', 'O'},  {U'\u03A1', 'P'},  {U'\u03A4', 'T'},  {U'\u03A5', 'Y'},  {U'\u03A7', 'X'},  {U'\u03BF', 'o'},
    {U'\u2010', '-'},  {U'\u2011', '-'},  {U'\u2012', '-'},  {U'\u2013', '-'},  {U'\u2014', '-'},  {U'\u2212', '-'},
    {U'\u2018', '\''}, {U'\u2019', '\''}, {U'\u201C', '"'},  {U'\u201D', '"'},  {U'\u2044', '/'},  {U'\u2215', '/'},
    {U'\u2217', '*'},  {U'\u2223', '|'},  {U'\u223C', '~'},
};

// Each look-alike, read from UTF-8 art between two letters, is its glyph and no character without
// one; none of them is a character that code page 437 has.
TEST(LookAlikeGlyphs, EachIsReadAsItsGlyph) {
  for (const LookAlikeCase& c : kLookAlikes) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(c.character));
    EXPECT_FALSE(UnicodeToCp437(c.character).has_value()) << "code page 437 has it";
    EXPECT_EQ(LookAlikeGlyph(c.character), c.glyph);
    // Appended to one string: GCC 12's optimiser warns of a bogus overlap in "a" + a temporary.
    std::string text(1, 'a');
    text.append(Utf8(c.character)).append(1, 'b');
    const ReadArt art = ReadAnsi(Bytes(text));
    EXPECT_EQ(art.picture.At(1, 0).character, c.glyph);
    EXPECT_EQ(art.picture.At(2, 0).character, 'b');
    EXPECT_EQ(art.notes, std::vector<std::string>{"read as UTF-8 (-encoding cp437 reads it as code page 437)"});
  }
}

// The table holds these and no more: a character without a glyph or look-alike is still "?" and
// counted.
TEST(LookAlikeGlyphs, WhatHasNoneIsCounted) {
  EXPECT_EQ(LookAlikeGlyph(U'\u20AC'), std::nullopt);  // €
  EXPECT_EQ(LookAlikeGlyph(U'\u00E9'), std::nullopt);  // é, which code page 437 has
  const ReadArt art = ReadAnsi(Bytes("\u03B2\u20AC\u2260"));
  EXPECT_EQ(art.picture.At(0, 0).character, 0xE1);
  EXPECT_EQ(art.picture.At(1, 0).character, '?');
  EXPECT_EQ(art.picture.At(2, 0).character, '?');
  EXPECT_EQ(art.notes.back(), "2 characters have no code page 437 glyph; they are drawn as \"?\"");
}

}  // namespace
