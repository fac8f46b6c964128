#pragma once
// Entry names are code page 437 bytes; the command line and the terminal speak UTF-8.

#include <optional>
#include <string>
#include <string_view>

std::string Utf8OfCp437(std::string_view name);
// None when the text is not UTF-8 or holds a character that code page 437 lacks.
std::optional<std::string> Cp437OfUtf8(std::string_view text);
