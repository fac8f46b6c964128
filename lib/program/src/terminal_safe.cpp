/*
 * Makes a text fit to show on a terminal: it is decoded character by character, printable ones are
 * copied, and control characters and undecodable bytes are written as hexadecimal escapes. A
 * backslash is copied as it is, so the result cannot be turned back into the original with
 * certainty.
 */
#include "program/terminal_safe.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "util/utf8.h"

namespace {

bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

void PutEscaped(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    char escaped[5];
    // Without the cast a byte such as 0x9B could be a negative char and print as ffffff9b, cut off
    // by the five-byte buffer.
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(byte));
    out += escaped;
  }
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::optional<Utf8Character> next = DecodeUtf8(text);
    // An undecodable byte is taken alone, so that decoding starts afresh at the very next one.
    const std::size_t length = next ? next->length : 1;
    if (next && !IsControl(next->character)) {
      out += text.substr(0, length);
    } else {
      PutEscaped(out, text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}
