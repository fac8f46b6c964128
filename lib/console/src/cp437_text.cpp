/*
 * Converts text between code page 437 and UTF-8. Towards code page 437 it is all or nothing: the
 * first character that fails ends the conversion with no bytes, only its byte offset and, if it
 * decoded, the character itself.
 */
#include "console/cp437_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "util/utf8.h"

std::string Utf8OfCp437(std::string_view bytes) {
  std::string text;
  // The cast keeps bytes from 128 up from turning negative where char is signed.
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
    const std::optional<Utf8Character> c = DecodeUtf8(text.substr(i));
    if (!c) return {{}, Cp437Refusal{i, std::nullopt}};
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c->character);
    if (!byte) return {{}, Cp437Refusal{i, c->character}};
    conversion.bytes += static_cast<char>(*byte);
    // Advances by the encoded length, so a refusal's offset counts UTF-8 bytes, not characters.
    i += c->length;
  }
  return conversion;
}

std::optional<std::string> Cp437OfUtf8(std::string_view text) {
  Cp437Conversion conversion = ConvertToCp437(text);
  if (conversion.refusal) return std::nullopt;
  return std::move(conversion.bytes);
}
