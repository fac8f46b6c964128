/*
 * Builds one table of pixels for all 256 characters when constructed, so that later questions
 * about ink are plain lookups. For each byte the fonts are asked in order, the first glyph found
 * is copied, and a box is drawn if there is none.
 */
#include "picture/cp437_glyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "console/cp437.h"

namespace {

// Console fonts often draw the PC's pointing triangles under the geometric shapes' other names.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kLookAlikes = {{
    {U'\u25BA', U'\u25B6'},  // black right-pointing pointer: black right-pointing triangle
    {U'\u25C4', U'\u25C0'},  // black left-pointing pointer: black left-pointing triangle
}};

// The look-alike is tried in the same font before the next font gets its turn: a font without
// U+25BA but with U+25B6 still wins over a later one that has both.
std::optional<std::size_t> TableGlyph(const PsfFont& font, char32_t character) {
  if (const auto glyph = font.GlyphFor(character)) return glyph;
  for (const auto& [original, lookAlike] : kLookAlikes) {
    if (original == character) return font.GlyphFor(lookAlike);
  }
  return std::nullopt;
}

std::optional<std::size_t> FontGlyph(const PsfFont& font, std::uint8_t byte) {
  if (font.HasUnicodeTable()) return TableGlyph(font, Cp437ToUnicode(byte));
  if (byte < font.GlyphCount()) return byte;
  return std::nullopt;
}

}  // namespace

Cp437Glyphs::Cp437Glyphs(std::span<const PsfFont> fonts) {
  if (fonts.empty()) throw PsfFontError("font: no font given");
  width_ = fonts.front().Width();
  height_ = fonts.front().Height();
  // Checked before anything is copied, as CopyGlyph asks every font for pixels by the common width
  // and height.
  for (const PsfFont& font : fonts) {
    if (font.Width() != width_ || font.Height() != height_) throw PsfFontError("font: glyph sizes differ");
  }
  // All blank to begin with: bytes 0 and 32 stay so by being skipped below, and the drawing only
  // ever adds ink. 8x16 glyphs take 256 * 128 = 32,768 entries.
  ink_.assign(256 * static_cast<std::size_t>(width_ * height_), 0);
  // Counted in an int, as an 8-bit counter would wrap from 255 to 0 and never end.
  for (int value = 1; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    if (byte == ' ') continue;
    bool found = false;
    for (const PsfFont& font : fonts) {
      if (const auto glyph = FontGlyph(font, byte)) {
        CopyGlyph(byte, font, *glyph);
        found = true;
        break;
      }
    }
    if (!found) DrawBox(byte);
  }
}

void Cp437Glyphs::SetInk(std::uint8_t byte, int x, int y) { ink_[Index(byte, x, y)] = 1; }

void Cp437Glyphs::CopyGlyph(std::uint8_t byte, const PsfFont& font, std::size_t glyph) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (font.Ink(glyph, x, y)) SetInk(byte, x, y);
    }
  }
}

// The margins scale with the glyph: at 8x16 the box runs from column 1 to 6 and from row 4 to 11.
void Cp437Glyphs::DrawBox(std::uint8_t byte) {
  const int left = width_ / 8;
  const int right = width_ - 1 - width_ / 8;
  const int top = height_ / 4;
  const int bottom = height_ - 1 - height_ / 4;
  for (int x = left; x <= right; ++x) {
    SetInk(byte, x, top);
    SetInk(byte, x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    SetInk(byte, left, y);
    SetInk(byte, right, y);
  }
}
