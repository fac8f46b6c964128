#pragma once
// Writes a picture as ANSI art (.ans): each row as 80 characters that wrap by themselves, the
// colours as SGR sequences with bold for the bright foregrounds, then a SAUCE record.

#include <cstdint>
#include <string_view>
#include <vector>

#include "art_picture.h"
#include "sauce.h"

// Characters that ANSI text cannot hold, since viewers act on them (backspace, tab, line feed,
// carriage return, end of file, escape); they are written as blanks.
bool AnsiCannotHold(std::uint8_t character);

std::vector<std::uint8_t> WriteAnsi(const ArtPicture& picture, std::string_view title,
                                    const SauceCredits& credits = {});
