/*
 * Feeds the PSF parser and loader with fonts made in memory and checks sizes, character lookup and
 * pixels. The same three small glyphs go through both formats and one shared set of expectations,
 * so both must read alike. Damaged fonts are mostly good ones cut or patched at fixed offsets,
 * which rest on the layout that MakePsf1 and MakePsf2 write.
 */
#include "picture/psf_font.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "psf_fixture.h"
#include "testsupport/scratch_folder.h"

namespace {

// Glyph 0 is blank; glyph 1 has its top-left and bottom-right pixels; glyph 2 a full first row.
std::vector<FixtureGlyph> SmallGlyphs(int width) {
  // Rows are 16 bits, so width can be at most 16. Width 10 gives left = 0x200 and full = 0x3FF.
  const std::uint16_t left = static_cast<std::uint16_t>(1u << (width - 1));
  const std::uint16_t full = static_cast<std::uint16_t>((1u << width) - 1);
  return {
      {{0, 0, 0}, {U' '}, {}},
      {{left, 0, 1}, {U'A', U'\u0391'}, {U'A', U'\u0301'}},
      {{full, 0, 0}, {U'\u2554', U'A'}, {}},
  };
}

void ExpectSmallGlyphs(const PsfFont& font, int width) {
  EXPECT_EQ(font.Width(), width);
  EXPECT_EQ(font.Height(), 3);
  EXPECT_TRUE(font.HasUnicodeTable());
  // Two characters share glyph 1; 'A' claimed again by glyph 2 stays with the first.
  EXPECT_EQ(font.GlyphFor(U'A'), 1u);
  EXPECT_EQ(font.GlyphFor(U'\u0391'), 1u);
  EXPECT_EQ(font.GlyphFor(U'\u2554'), 2u);
  // A combining sequence is not a character of its own.
  EXPECT_EQ(font.GlyphFor(U'\u0301'), std::nullopt);
  EXPECT_EQ(font.GlyphFor(U'B'), std::nullopt);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool corner = (x == 0 && y == 0) || (x == width - 1 && y == 2);
      EXPECT_EQ(font.Ink(1, x, y), corner) << x << "," << y;
      EXPECT_EQ(font.Ink(2, x, y), y == 0) << x << "," << y;
    }
  }
}

TEST(PsfFont, ReadsPsf1GlyphsAndUnicodeTable) {
  const PsfFont font = ParsePsfFont(MakePsf1(3, SmallGlyphs(8), true));
  // The 253 blank glyphs that MakePsf1 adds after the three given ones count as well.
  EXPECT_EQ(font.GlyphCount(), 256u);
  ExpectSmallGlyphs(font, 8);
}

TEST(PsfFont, ReadsPsf2GlyphsWiderThanAByteAndUtf8Table) {
  // Ten pixels take two bytes a row, so the bottom-right pixel of glyph 1 lies in the second byte:
  // 1 << 6 = 0x0040.
  const PsfFont font = ParsePsfFont(MakePsf2(10, 3, SmallGlyphs(10), true));
  EXPECT_EQ(font.GlyphCount(), 3u);
  ExpectSmallGlyphs(font, 10);
}

TEST(PsfFont, AFontWithoutTableSaysSo) {
  EXPECT_FALSE(ParsePsfFont(MakePsf1(3, SmallGlyphs(8), false)).HasUnicodeTable());
  const PsfFont font = ParsePsfFont(MakePsf2(8, 3, SmallGlyphs(8), false));
  EXPECT_FALSE(font.HasUnicodeTable());
  EXPECT_EQ(font.GlyphFor(U'A'), std::nullopt);
  // Glyphs can still be drawn by number without a table; this is the last pixel of glyph 2's full
  // row.
  EXPECT_TRUE(font.Ink(2, 7, 0));
}

TEST(PsfFont, Psf1With512GlyphsReadsTheSecondHalf) {
  std::vector<std::uint8_t> bytes = MakePsf1(3, {}, false);
  // The mode byte now declares 512 glyphs, so another 256 of three bytes each must follow the
  // first half.
  bytes[2] = 0x01;
  bytes.insert(bytes.end(), std::size_t{256} * 3, 0);
  // Glyph 300 starts at byte 4 + 900 = 904, after the 4-byte header; 0x80 is its leftmost pixel.
  bytes[4 + 300 * 3] = 0x80;
  const PsfFont font = ParsePsfFont(bytes);
  EXPECT_EQ(font.GlyphCount(), 512u);
  EXPECT_TRUE(font.Ink(300, 0, 0));
}

struct DamagedFont {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
};

// Patches one 32-bit header field, least significant byte first. The offset picks the field: 8 is
// the header size, 16 the glyph count, 20 the bytes per glyph and 28 the width.
std::vector<std::uint8_t> Psf2WithHeaderField(std::size_t at, std::uint32_t value) {
  std::vector<std::uint8_t> bytes = MakePsf2(8, 3, SmallGlyphs(8), true);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(PsfFont, RejectsDamagedFonts) {
  // An 8x3 glyph takes 3 bytes, so a header that says 4 contradicts its own width and height.
  const std::vector<DamagedFont> cases = {
      {"not a font", [] { return std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0}; }},
      {"empty", [] { return std::vector<std::uint8_t>{}; }},
      {"PSF1 header only", [] { return std::vector<std::uint8_t>{0x36, 0x04, 0x02}; }},
      {"PSF1 glyphs cut short",
       [] {
         auto b = MakePsf1(3, SmallGlyphs(8), false);
         b.resize(b.size() - 1);
         return b;
       }},
      {"PSF1 table cut short",
       [] {
         auto b = MakePsf1(3, SmallGlyphs(8), true);
         // The byte lost is half of the last 0xFFFF, so the final glyph's entry never ends.
         b.resize(b.size() - 1);
         return b;
       }},
      {"PSF1 of no height",
       [] {
         auto b = MakePsf1(3, SmallGlyphs(8), false);
         b[3] = 0;
         return b;
       }},
      {"PSF2 header cut short",
       [] {
         auto b = MakePsf2(8, 3, SmallGlyphs(8), true);
         // One byte short of the 32-byte header.
         b.resize(31);
         return b;
       }},
      {"PSF2 table cut short",
       [] {
         auto b = MakePsf2(8, 3, SmallGlyphs(8), true);
         b.resize(b.size() - 1);
         return b;
       }},
      {"PSF2 bytes per glyph disagree", [] { return Psf2WithHeaderField(20, 4); }},
      {"PSF2 glyph count past the file", [] { return Psf2WithHeaderField(16, 65536); }},
      {"PSF2 no glyphs", [] { return Psf2WithHeaderField(16, 0); }},
      {"PSF2 header size past the file", [] { return Psf2WithHeaderField(8, 0xFFFFFFF0u); }},
      {"PSF2 header size too small", [] { return Psf2WithHeaderField(8, 16); }},
      {"PSF2 huge glyphs", [] { return Psf2WithHeaderField(28, 0x10000); }},
      {"PSF2 bad UTF-8",
       [] {
         auto b = MakePsf2(8, 3, SmallGlyphs(8), true);
         // The table starts after the 32-byte header and 3 glyphs of 3 bytes, at 41. 0x80 is a
         // continuation byte with no lead byte before it.
         b[32 + 9] = 0x80;
         return b;
       }},
      {"PSF2 overlong UTF-8",
       [] {
         auto b = MakePsf2(8, 3, SmallGlyphs(8), true);
         // These three bytes decode to 0x41, 'A', which has to be written as a single byte.
         b.insert(b.begin() + 32 + 9, {0xE0, 0x81, 0x81});
         return b;
       }},
      {"PSF2 surrogate in UTF-8",
       [] {
         auto b = MakePsf2(8, 3, SmallGlyphs(8), true);
         // This is U+D800, the first surrogate, which UTF-8 may not carry.
         b.insert(b.begin() + 32 + 9, {0xED, 0xA0, 0x80});
         return b;
       }},
  };
  for (const DamagedFont& damaged : cases) {
    EXPECT_THROW(ParsePsfFont(damaged.make()), PsfFontError) << damaged.name;
  }
}

TEST(PsfFont, LoadsGzippedAndPlainFiles) {
  const ScratchFolder dir;
  WriteGzipFile(dir / "font.psf.gz", MakePsf2(8, 3, SmallGlyphs(8), true));
  WritePlainFile(dir / "font.psf", MakePsf1(3, SmallGlyphs(8), true));
  ExpectSmallGlyphs(LoadPsfFont(dir / "font.psf.gz"), 8);
  ExpectSmallGlyphs(LoadPsfFont(dir / "font.psf"), 8);
}

TEST(PsfFont, LoadErrorsNameTheFile) {
  const ScratchFolder dir;
  // The junk file unpacks well but holds no font, while the missing one cannot even be opened;
  // both messages must carry the path.
  WriteGzipFile(dir / "junk.gz", {1, 2, 3});
  for (const std::string& path : {dir / "missing.psf.gz", dir / "junk.gz"}) {
    try {
      LoadPsfFont(path);
      // Without this, a load that throws nothing would pass the test unnoticed.
      ADD_FAILURE() << "loaded " << path;
    } catch (const PsfFontError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
