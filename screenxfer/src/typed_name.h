#pragma once
// What the user types is code page 437 (the keyboard gives PC characters); the file system's
// names are UTF-8.

#include <string>
#include <string_view>

// Each byte as the UTF-8 of the character that its glyph shows.
std::string Utf8OfTyped(std::string_view typed);
