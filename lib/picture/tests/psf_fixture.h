#pragma once
// Small console fonts made on the spot, and files to put them in.

#include <cstdint>
#include <string>
#include <vector>

struct FixtureGlyph {
  std::vector<std::uint16_t> rows;  // one value a row, the leftmost pixel in the top bit of the width
  std::vector<char32_t> characters;
  std::vector<char32_t> sequence;  // a combining sequence that the glyph also shows
};

// PSF1 with 256 glyphs (the given ones first, the rest blank), 8 pixels wide.
std::vector<std::uint8_t> MakePsf1(int height, const std::vector<FixtureGlyph>& glyphs, bool withTable);
// PSF2 with exactly the given glyphs.
std::vector<std::uint8_t> MakePsf2(int width, int height, const std::vector<FixtureGlyph>& glyphs, bool withTable);

void WriteGzipFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void WritePlainFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
