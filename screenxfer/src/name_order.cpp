#include "name_order.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The glyph of each ASCII character in each case, looked up rather than decoded: most names
// are ASCII throughout.
struct AsciiGlyphs {
  std::array<std::uint8_t, 128> upper;
  std::array<std::uint8_t, 128> lower;

  AsciiGlyphs() {
    for (std::size_t c = 0; c < 128; ++c) {
      const char character = static_cast<char>(c);
      const std::uint8_t glyph = GlyphOfFirst(std::string_view(&character, 1)).glyph;
      upper[c] = InCase(glyph, LetterCase::kUpper);
      lower[c] = InCase(glyph, LetterCase::kLower);
    }
  }
};

const AsciiGlyphs& Ascii() {
  static const AsciiGlyphs glyphs;
  return glyphs;
}

// The glyph of the character that starts the name, in the case, and moves past that character.
std::uint8_t NextGlyph(const char*& name, const std::array<std::uint8_t, 128>& ascii, LetterCase letterCase) {
  const auto lead = static_cast<unsigned char>(*name);
  if (lead < 0x80) {
    ++name;
    return ascii[lead];
  }
  // No character is longer than four bytes.
  const FirstGlyph first = GlyphOfFirst(std::string_view(name, strnlen(name, 4)));
  name += first.length;
  return InCase(first.glyph, letterCase);
}

}  // namespace

bool ShowsBefore(const char* a, const char* b, LetterCase letterCase) {
  const auto& ascii = letterCase == LetterCase::kUpper ? Ascii().upper : Ascii().lower;
  const char* restOfA = a;
  const char* restOfB = b;
  // Each character shows as one glyph: a name whose glyphs run out first shows first.
  while (*restOfA != '\0' && *restOfB != '\0') {
    const std::uint8_t glyphOfA = NextGlyph(restOfA, ascii, letterCase);
    const std::uint8_t glyphOfB = NextGlyph(restOfB, ascii, letterCase);
    if (glyphOfA != glyphOfB) return glyphOfA < glyphOfB;
  }
  if (*restOfA != *restOfB) return *restOfA == '\0';
  return std::strcmp(a, b) < 0;
}
