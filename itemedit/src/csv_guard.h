#pragma once
// Texts of an exported table kept from running as spreadsheet formulas: one that begins with
// '=', '+', '-', '@', a tab or a carriage return gets one ' before it, which a spreadsheet takes
// for "this is text" and does not show; so does one that begins with ' itself, so that reading
// takes exactly one ' off every text that begins with one and gives every text back as it was.

#include <string>
#include <string_view>

std::string GuardedText(std::string_view text);
std::string_view UnguardedText(std::string_view text);
