#include "console/cp437_text.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {

// The next character, or none for a malformed or overlong sequence.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF5 || i + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
  char32_t c = lead & (0x3F >> extra);
  for (int n = 0; n < extra; ++n) {
    const auto next = static_cast<std::uint8_t>(text[i++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace

std::string Utf8OfCp437(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

std::string Cp437Refusal::Reason() const {
  if (!missing) return "not UTF-8";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*missing));
  return Utf8(*missing) + " (" + code + ") has no code page 437 glyph";
}

Cp437Conversion ConvertToCp437(std::string_view text) {
  Cp437Conversion conversion;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> c = NextCharacter(text, i);
    if (!c) return {{}, Cp437Refusal{start, std::nullopt}};
    const std::optional<std::uint8_t> byte = UnicodeToCp437(*c);
    if (!byte) return {{}, Cp437Refusal{start, *c}};
    conversion.bytes += static_cast<char>(*byte);
  }
  return conversion;
}

std::optional<std::string> Cp437OfUtf8(std::string_view text) {
  Cp437Conversion conversion = ConvertToCp437(text);
  if (conversion.refusal) return std::nullopt;
  return std::move(conversion.bytes);
}
