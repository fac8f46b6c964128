#pragma once
// One Unicode character as UTF-8 bytes.

#include <string>

std::string Utf8(char32_t character);
