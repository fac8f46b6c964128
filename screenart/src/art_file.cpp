/*
 * Converts cells to and from attribute bytes, and holds the SAUCE record and the checks that art
 * formats share. AttributeOf and CellOf undo each other only when both get the same iceColours,
 * since bit 7 means a bright background with it and blinking without. RecordOfType judges a file
 * by its record and RequireNoForeignSignature by its first bytes; both throw ArtFormatError on a
 * mismatch.
 */
#include "art_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437_text.h"

namespace {

constexpr std::uint8_t kBit7 = 0x80;
constexpr std::string_view kFontName = "IBM VGA";
// The same font named with its code page.
constexpr std::string_view kCodePageFontName = "IBM VGA 437";

struct Signature {
  std::string_view bytes;
  std::string_view name;
};

// The last signature is split after \x7f because the E would otherwise be read as another hex
// digit of the escape.
constexpr std::array<Signature, 5> kSignatures = {{
    {"XBIN\x1a", "an XBin file"},
    {"\x89PNG", "a PNG picture"},
    {"GIF8", "a GIF picture"},
    {"PK\x03\x04", "a ZIP archive"},
    {"\x7f"
     "ELF",
     "a program"},
}};

}  // namespace

std::uint8_t AttributeOf(const ArtCell& cell, bool iceColours) {
  // With iCE colours, background 12 and foreground 7 give 0x80 + 0x40 + 7 = 0xC7; without them, a
  // blinking cell on background 4 gives the same byte.
  const bool bit7 = iceColours ? cell.background >= 8 : cell.blink;
  return static_cast<std::uint8_t>((bit7 ? kBit7 : 0) | (cell.background & 0x07) << 4 | (cell.foreground & 0x0F));
}

ArtCell CellOf(std::uint8_t character, std::uint8_t attribute, bool iceColours) {
  const bool bit7 = (attribute & kBit7) != 0;
  ArtCell cell;
  cell.character = character;
  cell.foreground = attribute & 0x0F;
  // 0xC7 becomes background 4 + 8 = 12 with iCE colours, else 4 with blink set.
  cell.background = static_cast<std::uint8_t>(((attribute >> 4) & 0x07) + (iceColours && bit7 ? 8 : 0));
  cell.blink = !iceColours && bit7;
  return cell;
}

Sauce PictureSauce(std::string_view title, const SauceCredits& credits, std::uint8_t dataType, std::uint8_t fileType,
                   bool iceColours) {
  Sauce record;
  record.title = std::string(title.substr(0, sauce::kTitleRoom));
  record.author = credits.author;
  record.group = credits.group;
  record.date = SauceDateToday();
  record.dataType = dataType;
  record.fileType = fileType;
  record.flags = static_cast<std::uint8_t>(sauce::kEightPixelFont | (iceColours ? sauce::kIceColours : 0));
  record.fontName = kFontName;
  return record;
}

void NoteForeignFont(const Sauce* record, std::vector<std::string>& notes) {
  if (record == nullptr || record->fontName.empty() || record->fontName == kFontName ||
      record->fontName == kCodePageFontName) {
    return;
  }
  notes.push_back("its SAUCE font \"" + Utf8OfCp437(record->fontName) + "\" is dropped; the entry has the VGA font");
}

const Sauce* RecordOfType(const SaucedFile& file, std::uint8_t dataType, std::string_view formatName) {
  // Null means that no record has a say, which callers must allow for. Otherwise the pointer leads
  // into file and lasts no longer than it.
  if (!file.sauce || file.sauce->dataType == sauce::kNone) return nullptr;
  if (file.sauce->dataType == dataType) return &*file.sauce;
  throw ArtFormatError("not " + std::string(formatName) + ": its SAUCE record says " +
                       DataTypeName(file.sauce->dataType) + " data");
}

void RequireNoForeignSignature(std::span<const std::uint8_t> bytes, std::string_view formatName) {
  for (const Signature& signature : kSignatures) {
    const auto same = [](char expected, std::uint8_t byte) { return static_cast<std::uint8_t>(expected) == byte; };
    // The size check comes first because std::equal reads as many bytes as the signature has.
    if (bytes.size() >= signature.bytes.size() &&
        std::equal(signature.bytes.begin(), signature.bytes.end(), bytes.begin(), same)) {
      throw ArtFormatError("not " + std::string(formatName) + ": it is " + std::string(signature.name));
    }
  }
}
