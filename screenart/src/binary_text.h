#pragma once
// BinaryText (.bin): the screen's character and attribute bytes, row after row, 80 columns
// unless the SAUCE record (or the reader) gives another width, then a SAUCE record.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "art_file.h"
#include "art_reading.h"

// Throws ArtFormatError when the bytes are not BinaryText.
ReadArt ReadBinaryText(std::span<const std::uint8_t> file, const ArtReading& reading = {});
std::vector<std::uint8_t> WriteBinaryText(const ArtPicture& picture, std::string_view title,
                                          const SauceCredits& credits = {});
