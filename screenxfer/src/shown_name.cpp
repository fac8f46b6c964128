#include "shown_name.h"

#include <optional>

#include "console/cp437.h"

namespace {

struct Decoded {
  char32_t character;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character that starts the text, when its bytes are valid UTF-8: no overlong form, no
// surrogate, nothing beyond U+10FFFF.
std::optional<Decoded> DecodeFirst(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t character = 0;
  char32_t lowest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return std::nullopt;
    character = (character << 6) | (byte & 0x3F);
  }
  if (character < lowest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return std::nullopt;
  return Decoded{character, length};
}

}  // namespace

FirstGlyph GlyphOfFirst(std::string_view name) {
  const std::optional<Decoded> decoded = DecodeFirst(name);
  // Control characters have no glyph: the PC's pictures of control codes stand for U+263A
  // and the like.
  const std::optional<std::uint8_t> glyph = decoded ? UnicodeToCp437(decoded->character) : std::nullopt;
  return {glyph.value_or(kNoGlyph), decoded ? decoded->length : 1};
}

std::string ShownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  while (!name.empty()) {
    const FirstGlyph first = GlyphOfFirst(name);
    shown += static_cast<char>(first.glyph);
    name.remove_prefix(first.length);
  }
  return shown;
}

std::string ShownName(std::string_view name, LetterCase letterCase) {
  std::string shown = ShownName(name);
  for (char& c : shown) c = static_cast<char>(InCase(static_cast<std::uint8_t>(c), letterCase));
  return shown;
}
