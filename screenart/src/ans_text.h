#pragma once
// The characters of ANSI art: code page 437 bytes, as DOS editors write them, or UTF-8, as many
// editors of today save the same art. Either way the escape sequences and line ends are ASCII.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class TextEncoding { kDetect, kCp437, kUtf8 };

struct AnsText {
  // ASCII as it is, anything else as its Unicode character (U+FFFD for bytes that are not UTF-8).
  std::vector<char32_t> characters;
  bool utf8 = false;
};

// kDetect reads UTF-8 when the text up to its end-of-file byte is valid UTF-8 and holds at least
// one character of more than one byte: code page 437 art is hardly ever that. kDetect and kUtf8
// skip a UTF-8 byte-order mark and read the rest as UTF-8.
AnsText DecodeAnsText(std::span<const std::uint8_t> content, TextEncoding encoding);

// The code page 437 byte that shows a character: ASCII and control characters are their own
// bytes, a character that code page 437 lacks the glyph that looks like it; none when no glyph
// does.
std::optional<std::uint8_t> GlyphOf(char32_t character);
