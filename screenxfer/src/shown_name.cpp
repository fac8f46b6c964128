/*
 * Turns a UTF-8 name into code page 437 bytes by repeatedly taking the glyph of its first
 * character and dropping the bytes it used.
 */
#include "shown_name.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "util/utf8.h"

FirstGlyph GlyphOfFirst(std::string_view name) {
  const std::optional<Utf8Character> decoded = DecodeUtf8(name);
  // Control characters have no glyph: the PC's pictures of control codes stand for U+263A
  // and the like.
  const std::optional<std::uint8_t> glyph = decoded ? UnicodeToCp437(decoded->character) : std::nullopt;
  // A byte that does not decode counts as length 1, so the loop in ShownName still moves forward.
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
  // Case is turned on the finished glyphs, so no UTF-8 sequence is altered before decoding.
  for (char& c : shown) c = static_cast<char>(InCase(static_cast<std::uint8_t>(c), letterCase));
  return shown;
}
