#include "terminal_output/terminal_glyphs.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "util/utf8.h"

namespace {

// The nearest ASCII of bytes 0-31, 127-175 and 224-255 (the lines and blocks lie between).
constexpr std::string_view kLowAscii = " oo*****#o#mfdd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighAscii = "^CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--//!<>";
constexpr std::string_view kTopAscii = "aBGpSsutFOOd8fen=+><()/~o..vn2# ";
static_assert(kLowAscii.size() == 32 && kHighAscii.size() == 49 && kTopAscii.size() == 32);

// A line or block character: the VT100 symbol that draws it and the ASCII that stands in for it.
struct LineGlyph {
  std::uint8_t character;
  char symbol;
  char ascii;
};

// Double and mixed lines have no symbols of their own; the single ones stand in for them.
constexpr LineGlyph kLineGlyphs[] = {
    {0xB0, 'a', '#'}, {0xB1, 'a', '#'}, {0xB2, 'a', '#'}, {0xB3, 'x', '|'}, {0xB4, 'u', '+'}, {0xB5, 'u', '+'},
    {0xB6, 'u', '+'}, {0xB7, 'k', '+'}, {0xB8, 'k', '+'}, {0xB9, 'u', '+'}, {0xBA, 'x', '|'}, {0xBB, 'k', '+'},
    {0xBC, 'j', '+'}, {0xBD, 'j', '+'}, {0xBE, 'j', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xC1, 'v', '+'},
    {0xC2, 'w', '+'}, {0xC3, 't', '+'}, {0xC4, 'q', '-'}, {0xC5, 'n', '+'}, {0xC6, 't', '+'}, {0xC7, 't', '+'},
    {0xC8, 'm', '+'}, {0xC9, 'l', '+'}, {0xCA, 'v', '+'}, {0xCB, 'w', '+'}, {0xCC, 't', '+'}, {0xCD, 'q', '='},
    {0xCE, 'n', '+'}, {0xCF, 'v', '+'}, {0xD0, 'v', '+'}, {0xD1, 'w', '+'}, {0xD2, 'w', '+'}, {0xD3, 'm', '+'},
    {0xD4, 'm', '+'}, {0xD5, 'l', '+'}, {0xD6, 'l', '+'}, {0xD7, 'n', '+'}, {0xD8, 'n', '+'}, {0xD9, 'j', '+'},
    {0xDA, 'l', '+'}, {0xDB, '0', '#'}, {0xDC, '0', '#'}, {0xDD, '0', '#'}, {0xDE, '0', '#'}, {0xDF, '0', '#'},
    {0xFE, '0', '#'},
};

char NearestAscii(std::uint8_t character) {
  if (character < 32) return kLowAscii[character];
  if (character < 127) return static_cast<char>(character);
  if (character < 176) return kHighAscii[character - 127];
  if (character >= 224) return kTopAscii[character - 224];
  return '+';  // every line and block character has its own entry
}

// The terminal's character for a VT100 symbol, from its acsc pairs; 0 when it has none (or a byte
// the locale may not show).
char AcsCharacter(std::string_view acsc, char symbol) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto shown = static_cast<unsigned char>(acsc[i + 1]);
    if (acsc[i] == symbol && shown > 32 && shown < 127) return acsc[i + 1];
  }
  return 0;
}

}  // namespace

TerminalGlyphs TerminalGlyphs::Utf8() {
  TerminalGlyphs glyphs;
  for (int character = 0; character < 256; ++character) {
    glyphs.bytes_[static_cast<std::size_t>(character)] = ::Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(character)));
  }
  return glyphs;
}

TerminalGlyphs TerminalGlyphs::Ascii(const AlternateSet& set) {
  TerminalGlyphs glyphs;
  for (int character = 0; character < 256; ++character) {
    glyphs.bytes_[static_cast<std::size_t>(character)] =
        std::string(1, NearestAscii(static_cast<std::uint8_t>(character)));
  }
  glyphs.bytes_[0].assign(1, ' ');
  const bool switchable = !set.smacs.empty() && !set.rmacs.empty();
  for (const LineGlyph& line : kLineGlyphs) {
    const char shown = switchable ? AcsCharacter(set.acsc, line.symbol) : 0;
    glyphs.bytes_[line.character] = std::string(1, shown != 0 ? shown : line.ascii);
    glyphs.alternate_[line.character] = shown != 0;
  }
  if (glyphs.alternate_.any()) {
    glyphs.alternateOn_ = set.smacs;
    glyphs.alternateOff_ = set.rmacs;
    // The terminal's state is unknown, so the normal set goes first.
    glyphs.setup_ = std::string(set.enacs) + std::string(set.rmacs);
  }
  return glyphs;
}
