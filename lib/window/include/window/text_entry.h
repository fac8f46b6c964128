#pragma once
// One line of text typed in place on the screen, and the conversions between the data files'
// length-prefixed texts and terminated ones.

#include <cstdint>
#include <memory>

// Returns the final text, terminated, in a block of maximumLength + 1 bytes owned by the caller.
// initialText and allowed may be null (no initial text; every character allowed).
std::unique_ptr<char[]> GetInput(const char* initialText, std::uint16_t maximumLength, std::uint16_t width,
                                 const char* allowed, std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
                                 std::uint8_t background);

// count characters (0-127) to destination, then a zero byte.
void CountedToText(const std::uint8_t* chars, int count, char* destination);
// The text's characters to the start of the room and their count to the length byte; the room
// past the count keeps its bytes.
void TextToCounted(const char* text, std::uint8_t* room, std::uint8_t& lengthByte);
