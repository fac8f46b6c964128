#pragma once
// The PC keyboard word for a key that libtermkey decoded.

#include <termkey.h>

#include <cstdint>
#include <optional>

// eraseCharacter is the terminal's erase character (termios VERASE): that of DEL and ^H is
// Backspace, the other one Ctrl+Backspace.
std::optional<std::uint16_t> KeyboardWordFor(const TermKeyKey& key, std::uint8_t eraseCharacter);
