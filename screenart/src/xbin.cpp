#include "xbin.h"

#include <algorithm>
#include <string>

#include "art_grid.h"

namespace {

constexpr std::string_view kMagic = "XBIN\x1a";
constexpr std::size_t kHeaderSize = 11;
constexpr std::uint8_t kFontHeight = 16;
constexpr std::size_t kPaletteSize = 48;
constexpr std::size_t kFontCharacters = 256;

enum Flag : std::uint8_t { kPalette = 0x01, kFont = 0x02, kCompressed = 0x04, kNonBlink = 0x08, kFiveTwelve = 0x10 };

// Each run: two bits of kind, six of length less one.
enum RunKind : std::uint8_t { kRaw = 0, kSameCharacter = 1, kSameAttribute = 2, kSamePair = 3 };

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

[[noreturn]] void Truncated() { throw ArtFormatError("not a whole XBin file: it ends inside the picture"); }

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data, std::size_t cells) {
  // Grows with what the data holds, not with what the header claims.
  std::vector<std::uint8_t> pairs;
  std::size_t i = 0;
  const auto next = [&]() {
    if (i >= data.size()) Truncated();
    return data[i++];
  };
  while (pairs.size() < 2 * cells) {
    const std::uint8_t run = next();
    const auto kind = static_cast<RunKind>(run >> 6);
    const std::size_t length = std::min<std::size_t>((run & 0x3F) + 1u, cells - pairs.size() / 2);
    std::uint8_t character = 0;
    std::uint8_t attribute = 0;
    if (kind == kSameCharacter || kind == kSamePair) character = next();
    if (kind == kSameAttribute || kind == kSamePair) attribute = next();
    for (std::size_t n = 0; n < length; ++n) {
      pairs.push_back(kind == kRaw || kind == kSameAttribute ? next() : character);
      pairs.push_back(kind == kRaw || kind == kSameCharacter ? next() : attribute);
    }
  }
  return pairs;
}

}  // namespace

ReadArt ReadXBin(std::span<const std::uint8_t> file) {
  const SaucedFile split = SplitSauce(file);
  const std::span<const std::uint8_t> bytes = split.content;
  if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    RecordOfType(split, sauce::kXBin, "XBin");
    RequireNoForeignSignature(bytes, "XBin");
    throw ArtFormatError("not XBin: it does not begin with the XBin header");
  }
  const int width = Word(bytes, 5);
  const int height = Word(bytes, 7);
  const std::size_t fontHeight = bytes[9] == 0 ? kFontHeight : bytes[9];
  const std::uint8_t flags = bytes[10];
  if ((flags & kFiveTwelve) != 0) throw ArtFormatError("an XBin of 512 characters; a screen holds 256");
  std::size_t at = kHeaderSize;
  if ((flags & kPalette) != 0) at += kPaletteSize;
  if ((flags & kFont) != 0) at += fontHeight * kFontCharacters;
  if (at > bytes.size()) Truncated();
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::span<const std::uint8_t> data = bytes.subspan(at);
  std::vector<std::uint8_t> pairs;
  if ((flags & kCompressed) != 0) {
    pairs = Decompress(data, cells);
  } else {
    if (data.size() < 2 * cells) Truncated();
    pairs.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(2 * cells));
  }
  ReadArt art = width == 0 ? ReadArt{} : ReadGrid(pairs, width, (flags & kNonBlink) != 0);
  art.height = height;
  if (split.sauce) art.title = split.sauce->title;
  // A cell holds colour numbers and a character code, drawn with the VGA's own.
  if ((flags & kPalette) != 0) art.notes.emplace_back("its own palette is dropped; the entry has the VGA colours");
  if ((flags & kFont) != 0) art.notes.emplace_back("its own font is dropped; the entry has the VGA font");
  return art;
}

std::vector<std::uint8_t> WriteXBin(const ArtPicture& picture, std::string_view title, const SauceCredits& credits) {
  const bool iceColours = UsesBrightBackgrounds(picture);
  std::vector<std::uint8_t> bytes = {'X',
                                     'B',
                                     'I',
                                     'N',
                                     0x1A,
                                     kArtColumns,
                                     0,
                                     kArtRows,
                                     0,
                                     kFontHeight,
                                     static_cast<std::uint8_t>(iceColours ? kNonBlink : 0)};
  static_assert(kHeaderSize == 11 && kMagic.size() == 5);
  const std::vector<std::uint8_t> pairs = GridOf(picture, iceColours);
  bytes.insert(bytes.end(), pairs.begin(), pairs.end());
  Sauce record = PictureSauce(title, credits, sauce::kXBin, 0, iceColours);
  record.info1 = kArtColumns;
  record.info2 = kArtRows;
  // XBin keeps its flags in its header, and its font (if any) in the file.
  record.flags = 0;
  record.fontName.clear();
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size(), credits.comments);
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}
