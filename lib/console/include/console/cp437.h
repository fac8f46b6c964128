#pragma once
// Code page 437, the PC text character set, and Unicode.

#include <cstdint>
#include <optional>

// The glyph a PC shows for a byte: 0 and 32 blank, 1-31 and 127 their pictures.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte that shows a character, if code page 437 has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);
