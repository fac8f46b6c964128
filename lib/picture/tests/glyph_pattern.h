#pragma once
// Reading a glyph's pixels as text rows ('#' ink, '.' none), for tests that compare shapes.

#include <string>
#include <vector>

#include "picture/cp437_glyphs.h"

inline std::vector<std::string> GlyphPattern(const Cp437Glyphs& glyphs, std::uint8_t byte) {
  std::vector<std::string> rows;
  for (int y = 0; y < glyphs.Height(); ++y) {
    std::string row;
    for (int x = 0; x < glyphs.Width(); ++x) row += glyphs.Ink(byte, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}
