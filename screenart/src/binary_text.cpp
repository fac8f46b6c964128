#include "binary_text.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <algorithm>
#include <string_view>

#include "art_grid.h"

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::string_view kSequenceEnds = "ABCDHJKfmsu";
// One escape sequence could be a character and its attribute by chance; two are text.
constexpr int kPlainlyAnsi = 2;

// BinaryText keeps half the width in the file type; some writers put it in the first number
// instead. Neither means the usual 80 columns, or what the reader says.
int ArtWidth(const Sauce* record, const ArtReading& reading) {
  if (record != nullptr && record->fileType != 0) return 2 * record->fileType;
  if (record != nullptr && record->info1 != 0) return record->info1;
  return reading.width.value_or(kArtColumns);
}

// Escape sequences that an ANSI editor writes (ESC, bracket, numbers, a command letter) and no
// zero byte, which pictures hold in their characters and attributes and text never does.
bool PlainlyAnsi(std::span<const std::uint8_t> bytes) {
  if (std::ranges::find(bytes, std::uint8_t{0}) != bytes.end()) return false;
  int sequences = 0;
  for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
    if (bytes[i] != kEscape || bytes[i + 1] != '[') continue;
    std::size_t end = i + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    if (end < bytes.size() && kSequenceEnds.find(static_cast<char>(bytes[end])) != std::string_view::npos) {
      ++sequences;
    }
  }
  return sequences >= kPlainlyAnsi;
}

}  // namespace

ReadArt ReadBinaryText(std::span<const std::uint8_t> file, const ArtReading& reading) {
  const SaucedFile split = SplitSauce(file);
  const Sauce* record = RecordOfType(split, sauce::kBinaryText, "BinaryText");
  RequireNoForeignSignature(split.content, "BinaryText");
  std::span<const std::uint8_t> pairs = split.content;
  if (record == nullptr && PlainlyAnsi(pairs)) {
    throw ArtFormatError("not BinaryText: it is ANSI text, escape sequences without attribute bytes; name it .ans");
  }
  // Pairs and the end-of-file byte that DOS programs put after them.
  if (pairs.size() % 2 != 0 && pairs.back() == sauce::kEndOfFile) pairs = pairs.first(pairs.size() - 1);
  if (pairs.size() % 2 != 0) {
    throw ArtFormatError("not BinaryText: an odd number of bytes cannot be character and attribute pairs");
  }
  const bool iceColours = record != nullptr && (record->flags & sauce::kIceColours) != 0;
  ReadArt art = ReadGrid(pairs, ArtWidth(record, reading), iceColours, reading.window);
  if (split.sauce) art.title = split.sauce->title;
  NoteForeignFont(record, art.notes);
  return art;
}

std::vector<std::uint8_t> WriteBinaryText(const ArtPicture& picture, std::string_view title,
                                          const SauceCredits& credits) {
  const bool iceColours = UsesBrightBackgrounds(picture);
  std::vector<std::uint8_t> bytes = GridOf(picture, iceColours);
  // The width is in the file type alone: the numbers are not BinaryText's.
  const Sauce record = PictureSauce(title, credits, sauce::kBinaryText, kArtColumns / 2, iceColours);
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size(), credits.comments);
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}
