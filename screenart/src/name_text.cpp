/*
 * Converts names between code page 437 and UTF-8, one character at a time.
 */
#include "name_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/utf8.h"
#include "utf8_text.h"

std::string Utf8OfCp437(std::string_view name) {
  std::string text;
  // char may be signed, so bytes from 0x80 up must become unsigned before the lookup.
  for (char c : name) text += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

std::optional<std::string> Cp437OfUtf8(std::string_view text) {
  std::string name;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // No increment here: NextUtf8Character moves i past the character it reads.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::optional<char32_t> c = NextUtf8Character(bytes, i);
    if (!c) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToCp437(*c);
    if (!byte) return std::nullopt;
    name += static_cast<char>(*byte);
  }
  return name;
}
