/*
 * Builds UTF-8 text from code page 437 bytes, going through the Unicode character of each.
 */
#include "typed_name.h"
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "util/utf8.h"

std::string Utf8OfTyped(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  for (const char c : typed) text += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}
