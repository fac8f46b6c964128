#pragma once
// XBin (.xb): a header with the picture's size and flags, an optional palette and font, the
// character and attribute pairs (raw or run-length compressed), then a SAUCE record.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "art_file.h"
#include "art_reading.h"

// Throws ArtFormatError when the bytes are not XBin, or an XBin of 512 characters (a record
// cell holds one of 256). A palette or font in the file is skipped: cells keep colour numbers.
// Its header gives the width: the reading's window alone counts.
ReadArt ReadXBin(std::span<const std::uint8_t> file, const ArtReading& reading = {});
// Without palette and font (the viewer's VGA ones), uncompressed.
std::vector<std::uint8_t> WriteXBin(const ArtPicture& picture, std::string_view title,
                                    const SauceCredits& credits = {});
