#pragma once
// How a name from the file system shows on the PC screen: its bytes read as UTF-8, each
// character as its code page 437 glyph.

#include <cstdint>
#include <string>
#include <string_view>

// The glyph of a character that code page 437 has no glyph for, and of a byte that is not part
// of valid UTF-8: a medium shade, which no real name is written with.
inline constexpr std::uint8_t kNoGlyph = 0xB1;

// One code page 437 byte for each character of the name; one kNoGlyph for each character
// without a glyph (control characters included) and for each byte that is not valid UTF-8.
std::string ShownName(std::string_view name);
