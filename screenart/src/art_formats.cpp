/*
 * Finds an art format by a file name's ending and hands bytes or a picture to that format's own
 * reader or writer. A single table answers in both directions, from name to format and from format
 * to name or ending. A new format therefore needs a row there and a case in both switches.
 */
#include "art_formats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ans_reader.h"
#include "ans_writer.h"
#include "binary_text.h"
#include "xbin.h"

namespace {

struct Ending {
  std::string_view ending;
  ArtFormat format;
  std::string_view name;
};

constexpr std::array<Ending, 4> kEndings = {{
    {".ans", ArtFormat::kAnsi, "ANSI art"},
    {".bin", ArtFormat::kBinaryText, "BinaryText"},
    {".xb", ArtFormat::kXBin, "XBin"},
    {".png", ArtFormat::kPng, "PNG"},
}};

// The name must be longer than the ending, so "a.ANS" matches but a bare ".ans" does not. Just the
// name's letters are lowered, so the table's endings must be lower case.
bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() &&
         std::ranges::equal(name.substr(name.size() - ending.size()), ending,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<ArtFormat> FormatOfName(std::string_view fileName) {
  for (const Ending& e : kEndings) {
    if (EndsWithAnyCase(fileName, e.ending)) return e.format;
  }
  return std::nullopt;
}

// The search result is used unchecked, so each enumerator must have its row in kEndings.
std::string_view FormatName(ArtFormat format) { return std::ranges::find(kEndings, format, &Ending::format)->name; }

std::string_view FormatEnding(ArtFormat format) { return std::ranges::find(kEndings, format, &Ending::format)->ending; }

ReadArt ReadArtBytes(ArtFormat format, std::span<const std::uint8_t> bytes, const ArtReading& reading) {
  switch (format) {
    case ArtFormat::kAnsi: return ReadAnsi(bytes, reading);
    case ArtFormat::kBinaryText: return ReadBinaryText(bytes, reading);
    case ArtFormat::kXBin: return ReadXBin(bytes, reading);
    case ArtFormat::kPng: break;
  }
  // A logic_error marks the caller's mistake, not the file's: ReadArtOf catches ArtFormatError
  // alone and lets this pass.
  throw std::logic_error("PNG pictures are written only");
}

std::vector<std::uint8_t> ArtBytes(ArtFormat format, const ArtPicture& picture, std::string_view title,
                                   const SauceCredits& credits) {
  switch (format) {
    case ArtFormat::kAnsi: return WriteAnsi(picture, title, credits);
    case ArtFormat::kBinaryText: return WriteBinaryText(picture, title, credits);
    case ArtFormat::kXBin: return WriteXBin(picture, title, credits);
    case ArtFormat::kPng: break;
  }
  throw std::logic_error("PNG pictures are rendered, not encoded here");
}
