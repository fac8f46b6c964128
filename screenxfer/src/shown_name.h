#pragma once
// How a name from the file system shows on the PC screen: its bytes read as UTF-8, each
// character as its code page 437 glyph.

#include <cstdint>
#include <string>
#include <string_view>

// The glyph of a character that code page 437 has no glyph for, and of a byte that is not part
// of valid UTF-8: a medium shade, which no real name is written with.
inline constexpr std::uint8_t kNoGlyph = 0xB1;

// One code page 437 byte for each character of the name; one kNoGlyph for each character
// without a glyph (control characters included) and for each byte that is not valid UTF-8.
std::string ShownName(std::string_view name);

// The glyph of the character that starts a name (not empty) and how many of its bytes that
// character takes: the step by which ShownName goes through it.
struct FirstGlyph {
  std::uint8_t glyph;
  std::size_t length;
};
FirstGlyph GlyphOfFirst(std::string_view name);

// The file browser shows directories in upper case and files in lower case: the letters of its
// glyphs turned.
enum class LetterCase { kUpper, kLower };
constexpr std::uint8_t InCase(std::uint8_t glyph, LetterCase letterCase) {
  const std::uint8_t from = letterCase == LetterCase::kUpper ? 'a' : 'A';
  return glyph >= from && glyph <= from + 25 ? static_cast<std::uint8_t>(glyph ^ 0x20) : glyph;
}
std::string ShownName(std::string_view name, LetterCase letterCase);
