#include "picture/vga_glyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>

#include "console/cp437.h"
#include "picture/psf_font.h"

// console-data's fonts, laid out in the order of their code pages (made at build time).
extern const std::span<const std::uint8_t> cp865Font;
extern const std::span<const std::uint8_t> cp850Font;

namespace {

// Where code page 865 differs from 437: the Nordic letters in place of three characters.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 3> kNordic = {{
    {0x9B, U'\u00F8'},  // ø for ¢
    {0x9D, U'\u00D8'},  // Ø for ¥
    {0xAF, U'\u00A4'},  // ¤ for »
}};
// Where code page 850 has the three.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 3> kFromCodePage850 = {{
    {0xBD, U'\u00A2'},  // ¢
    {0xBE, U'\u00A5'},  // ¥
    {0xAF, U'\u00BB'},  // »
}};

// The font with the table that its code page gives it: byte n's character is glyph n.
PsfFont InCodePage(std::span<const std::uint8_t> bytes, const std::unordered_map<char32_t, std::size_t>& glyphOf) {
  return ParsePsfFont(bytes).WithTable(glyphOf);
}

std::unordered_map<char32_t, std::size_t> CodePage865() {
  std::unordered_map<char32_t, std::size_t> glyphOf;
  for (int byte = 1; byte < 256; ++byte) glyphOf.emplace(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), byte);
  for (const auto& [byte, character] : kNordic) {
    glyphOf.erase(Cp437ToUnicode(byte));
    glyphOf.emplace(character, byte);
  }
  return glyphOf;
}

std::unordered_map<char32_t, std::size_t> CodePage850Part() {
  std::unordered_map<char32_t, std::size_t> glyphOf;
  for (const auto& [byte, character] : kFromCodePage850) glyphOf.emplace(character, byte);
  return glyphOf;
}

}  // namespace

const Cp437Glyphs& VgaGlyphs() {
  static const Cp437Glyphs glyphs = [] {
    const std::array<PsfFont, 2> fonts = {InCodePage(cp865Font, CodePage865()),
                                          InCodePage(cp850Font, CodePage850Part())};
    return Cp437Glyphs(fonts);
  }();
  return glyphs;
}
