#pragma once
// The art formats by the ending of a file's name (any case): which can be read, which written.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ans_text.h"
#include "art_file.h"
#include "art_reading.h"

enum class ArtFormat { kAnsi, kBinaryText, kXBin, kPng };

std::optional<ArtFormat> FormatOfName(std::string_view fileName);
std::string_view FormatName(ArtFormat format);
// ".ans", ".bin", ".xb", ".png".
std::string_view FormatEnding(ArtFormat format);

// Not for PNG, which is written only.
// The encoding is that of ANSI text; the other formats hold code page 437 bytes.
ReadArt ReadArtBytes(ArtFormat format, std::span<const std::uint8_t> bytes, const ArtReading& reading = {});
std::vector<std::uint8_t> ArtBytes(ArtFormat format, const ArtPicture& picture, std::string_view title,
                                   const SauceCredits& credits = {});
