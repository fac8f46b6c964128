#pragma once
// Reading UTF-8 one character at a time, strictly: what a terminal or an editor writes, nothing
// overlong, no surrogates.

#include <cstdint>
#include <optional>
#include <span>

// The character that starts at i, and i moved past it; none for a malformed sequence, and then
// i is past its first byte only, so that reading can go on.
std::optional<char32_t> NextUtf8Character(std::span<const std::uint8_t> text, std::size_t& i);
