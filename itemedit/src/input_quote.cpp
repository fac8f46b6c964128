/*
 * Cuts a UTF-8 text between characters by counting the bytes that begin one.
 */
#include "input_quote.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string ShortenedInput(std::string_view text, std::size_t characters) {
  std::size_t counted = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    // The limit is tested only at a starting byte, so the last counted character keeps its
    // continuation bytes; abcd with a limit of 3 stops at d.
    if (StartsCharacter(text[end]) && counted++ == characters) break;
  }
  std::string shortened(text.substr(0, end));
  if (end < text.size()) shortened += "...";
  return shortened;
}

std::string QuotedInput(std::string_view text) {
  std::string quoted(1, '"');
  quoted += ShortenedInput(text, kQuotedCharacters);
  quoted += '"';
  return quoted;
}
