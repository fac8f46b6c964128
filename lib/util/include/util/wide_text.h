#pragma once
// Windows' own text is UTF-16; the programs keep UTF-8 and turn it into UTF-16 only at the API.
// Bytes that are no UTF-8, and halves of a UTF-16 pair standing alone, become U+FFFD.

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
