#pragma once
// BinaryText (.bin): the screen's character and attribute bytes, row after row, 80 columns
// unless the SAUCE record gives another width, then a SAUCE record.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "art_file.h"

// Throws ArtFormatError when the bytes are not BinaryText.
ReadArt ReadBinaryText(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> WriteBinaryText(const ArtPicture& picture, std::string_view title,
                                          const SauceCredits& credits = {});
