#include "name_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "util/utf8.h"

std::string Utf8OfCp437(std::string_view name) {
  std::string text;
  for (char c : name) text += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

std::optional<std::string> Cp437OfUtf8(std::string_view text) {
  std::string name;
  while (!text.empty()) {
    const std::optional<Utf8Character> c = DecodeUtf8(text);
    if (!c) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c->character);
    if (!byte) return std::nullopt;
    name += static_cast<char>(*byte);
    text.remove_prefix(c->length);
  }
  return name;
}
