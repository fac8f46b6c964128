/*
 * Turns a PSF1 or PSF2 console font, gzipped or plain, into a PsfFont that maps characters to
 * glyphs and answers whether a pixel is inked. LoadPsfFont collects the unpacked bytes and
 * ParsePsfFont picks the parser by the leading magic bytes. Each parser checks the header, copies
 * the glyph bitmaps and lets a TableReader read the Unicode table that follows them. Bad input
 * ends in a PsfFontError.
 */
#include "picture/psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/utf8.h"

namespace {

constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
// Within a glyph's entry the separator ends the single characters and starts a sequence; the
// terminator ends the entry.
constexpr std::uint16_t kPsf1Separator = 0xFFFE;
constexpr std::uint16_t kPsf1Terminator = 0xFFFF;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint8_t kPsf2Separator = 0xFE;
constexpr std::uint8_t kPsf2Terminator = 0xFF;
constexpr std::size_t kPsf2HeaderBytes = 32;
// Far beyond any console font; keeps a damaged header from asking for gigabytes.
constexpr std::uint32_t kMaxGlyphSide = 64;
constexpr std::uint32_t kMaxGlyphs = 65536;
// 16 MiB, counted after unpacking.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Reads the glyphs' Unicode table, one entry per glyph in glyph order.
class TableReader {
 public:
  // Keeps a view of the table, not a copy, so the font's bytes must outlive the reader. Reading
  // moves at_ forward for good, so one reader serves for one pass.
  TableReader(std::span<const std::uint8_t> table, std::size_t glyphCount) : table_(table), glyphCount_(glyphCount) {}

  std::unordered_map<char32_t, std::size_t> ReadPsf1() {
    std::unordered_map<char32_t, std::size_t> glyphOf;
    for (std::size_t glyph = 0; glyph < glyphCount_; ++glyph) {
      bool inSequences = false;
      for (std::uint16_t unit = Next16(); unit != kPsf1Terminator; unit = Next16()) {
        // After the first separator the rest of the entry is sequences, which a map from single
        // characters cannot hold. They are still read, to reach the terminator.
        if (unit == kPsf1Separator) inSequences = true;
        // The first glyph that lists a character keeps it: if glyphs 3 and 9 both list 'A', 'A'
        // stays with 3.
        if (!inSequences) glyphOf.try_emplace(unit, glyph);
      }
    }
    return glyphOf;
  }

  std::unordered_map<char32_t, std::size_t> ReadPsf2() {
    std::unordered_map<char32_t, std::size_t> glyphOf;
    for (std::size_t glyph = 0; glyph < glyphCount_; ++glyph) {
      bool inSequences = false;
      for (std::uint8_t lead = Next8(); lead != kPsf2Terminator; lead = Next8()) {
        // The bytes 0xFE and 0xFF never occur in UTF-8, so they can be told from a character's
        // first byte before decoding.
        if (lead == kPsf2Separator) {
          inSequences = true;
          continue;
        }
        // Characters of sequences are decoded too, though they are dropped: that moves at_ past
        // them and checks their UTF-8.
        const char32_t character = Utf8From(lead);
        if (!inSequences) glyphOf.try_emplace(character, glyph);
      }
    }
    return glyphOf;
  }

 private:
  std::uint8_t Next8() {
    // Both table formats take their bytes through here, so a missing terminator ends in this error
    // and not in a read past the end.
    if (at_ >= table_.size()) throw PsfFontError("font: Unicode table cut short");
    return table_[at_++];
  }
  std::uint16_t Next16() {
    // The low byte is read in a statement of its own because C++ does not fix the order in which
    // the operands of | are evaluated. The bytes 0x3A 0x26 give 0x263A.
    const std::uint8_t low = Next8();
    return static_cast<std::uint16_t>(low | Next8() << 8);
  }
  char32_t Utf8From(std::uint8_t lead) {
    Utf8Decoder decoder;
    for (std::uint8_t byte = lead;; byte = Next8()) {
      switch (decoder.Take(byte)) {
        case Utf8Decoder::Outcome::kCharacter: return decoder.Character();
        // This continues the for loop, not the switch, so the next byte is fetched.
        case Utf8Decoder::Outcome::kMore: continue;
        case Utf8Decoder::Outcome::kInvalid:
        case Utf8Decoder::Outcome::kBroken: throw PsfFontError("font: bad UTF-8 in the Unicode table");
      }
    }
  }

  std::span<const std::uint8_t> table_;
  std::size_t glyphCount_;
  std::size_t at_ = 0;
};

std::vector<std::uint8_t> GlyphBytes(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length) {
  // Subtracting after the first test avoids a sum that could overflow. With 100 bytes, offset 32
  // and length 80, only 68 are left and the font is refused.
  if (offset > bytes.size() || bytes.size() - offset < length) throw PsfFontError("font: glyphs cut short");
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  return {first, first + static_cast<std::ptrdiff_t>(length)};
}

PsfFont ParsePsf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) throw PsfFontError("font: PSF1 header cut short");
  const std::uint8_t mode = bytes[2];
  const int height = bytes[3];
  if (height == 0) throw PsfFontError("font: glyphs of no height");
  const std::size_t glyphCount = (mode & kPsf1Has512Glyphs) != 0 ? 512 : 256;
  const std::size_t glyphBytes = glyphCount * static_cast<std::size_t>(height);
  auto bitmaps = GlyphBytes(bytes, 4, glyphBytes);
  // Either flag means that a table follows the glyphs.
  const bool hasTable = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
  std::unordered_map<char32_t, std::size_t> glyphOf;
  // GlyphBytes has already shown that the glyphs fit, so the table's start is within the bytes.
  // For 256 glyphs of 16 rows it is 4 + 4096 = 4100.
  if (hasTable) glyphOf = TableReader(bytes.subspan(4 + glyphBytes), glyphCount).ReadPsf1();
  return PsfFont(8, height, glyphCount, std::move(bitmaps), std::move(glyphOf), hasTable);
}

PsfFont ParsePsf2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf2HeaderBytes) throw PsfFontError("font: PSF2 header cut short");
  // The glyphs start where the header says it ends, which may be beyond the 32 bytes read here.
  const std::uint32_t headerSize = ReadLe32(bytes, 8);
  const std::uint32_t flags = ReadLe32(bytes, 12);
  const std::uint32_t glyphCount = ReadLe32(bytes, 16);
  const std::uint32_t bytesPerGlyph = ReadLe32(bytes, 20);
  const std::uint32_t height = ReadLe32(bytes, 24);
  const std::uint32_t width = ReadLe32(bytes, 28);
  // Limiting the sides first keeps the product in the next check small: at most 64 * 8 = 512 bytes
  // a glyph.
  if (width == 0 || height == 0 || width > kMaxGlyphSide || height > kMaxGlyphSide) {
    throw PsfFontError("font: unusable glyph size");
  }
  // Each row begins a new byte: a glyph 9 wide and 16 high takes 2 * 16 = 32 bytes.
  if (bytesPerGlyph != height * ((width + 7) / 8)) throw PsfFontError("font: glyph size and bytes disagree");
  if (glyphCount == 0 || glyphCount > kMaxGlyphs) throw PsfFontError("font: unusable number of glyphs");
  if (headerSize < kPsf2HeaderBytes) throw PsfFontError("font: PSF2 header too small");
  // With both limits checked this is at most 65536 * 512 bytes, 32 MiB, which a 32-bit size holds
  // as well.
  const std::size_t glyphBytes = std::size_t{glyphCount} * bytesPerGlyph;
  auto bitmaps = GlyphBytes(bytes, headerSize, glyphBytes);
  const bool hasTable = (flags & kPsf2HasTable) != 0;
  std::unordered_map<char32_t, std::size_t> glyphOf;
  if (hasTable) glyphOf = TableReader(bytes.subspan(headerSize + glyphBytes), glyphCount).ReadPsf2();
  return PsfFont(static_cast<int>(width), static_cast<int>(height), glyphCount, std::move(bitmaps), std::move(glyphOf),
                 hasTable);
}

struct GzCloser {
  void operator()(gzFile file) const { gzclose(file); }
};

}  // namespace

// Checks nothing: the bitmaps must hold glyphCount * height rows of bytesPerRow_ bytes, since Ink
// relies on it.
PsfFont::PsfFont(int width, int height, std::size_t glyphCount, std::vector<std::uint8_t> bitmaps,
                 std::unordered_map<char32_t, std::size_t> glyphOf, bool hasUnicodeTable)
    : width_(width),
      height_(height),
      glyphCount_(glyphCount),
      bytesPerRow_(static_cast<std::size_t>(width + 7) / 8),
      bitmaps_(std::move(bitmaps)),
      glyphOf_(std::move(glyphOf)),
      hasUnicodeTable_(hasUnicodeTable) {}

// A font without a Unicode table finds nothing here for any character; its glyphs go by position.
std::optional<std::size_t> PsfFont::GlyphFor(char32_t character) const {
  const auto found = glyphOf_.find(character);
  if (found == glyphOf_.end()) return std::nullopt;
  return found->second;
}

bool PsfFont::Ink(std::size_t glyph, int x, int y) const {
  // Glyph, x and y must be in range, as nothing here checks them. In an 8x16 font, row 3 of glyph
  // 65 is byte 65 * 16 + 3 = 1043.
  const std::size_t row = (glyph * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y)) * bytesPerRow_;
  const std::uint8_t bits = bitmaps_[row + static_cast<std::size_t>(x) / 8];
  // The leftmost pixel is the top bit. In a font 9 wide, x = 8 is the top bit of the row's second
  // byte.
  return (bits & (0x80 >> (x % 8))) != 0;
}

PsfFont ParsePsfFont(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, kPsf1Magic)) return ParsePsf1(bytes);
  if (StartsWith(bytes, kPsf2Magic)) return ParsePsf2(bytes);
  throw PsfFontError("font: not a PSF1 or PSF2 font");
}

PsfFont LoadPsfFont(const std::string& path) {
  // zlib hands on a file that is not gzipped as it stands, so plain fonts take the same path.
  const std::unique_ptr<gzFile_s, GzCloser> file(gzopen(path.c_str(), "rb"));
  if (!file) throw PsfFontError("font: cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 8192> chunk{};
  for (;;) {
    const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) throw PsfFontError("font: cannot read " + path);
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    // Checked after each piece, so a small file that unpacks to a huge one is stopped at most one
    // piece beyond the limit.
    if (bytes.size() > kMaxFileBytes) throw PsfFontError("font: too large: " + path);
  }
  try {
    return ParsePsfFont(bytes);
  } catch (const PsfFontError& error) {
    // The parsers see only bytes; the path is added here, where it is known.
    throw PsfFontError(std::string(error.what()) + " in " + path);
  }
}
