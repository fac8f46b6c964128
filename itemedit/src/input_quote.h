#pragma once
// Pieces of the input in a refusal, cut to a length that a message line can carry: a cell of a
// megabyte is not repeated whole. Their bytes are as they came; the message goes through the
// terminal-safe echo as it is written (program/terminal_safe.h).

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kQuotedCharacters = 40;

// The text's first characters, and "..." when there were more.
std::string ShortenedInput(std::string_view text, std::size_t characters);
// In double quotes, at most kQuotedCharacters of it.
std::string QuotedInput(std::string_view text);
