/*
 * Reads XBin art into a ReadArt and writes a picture as XBin. ReadXBin splits off the SAUCE
 * record, checks the header, steps over palette and font and feeds the cells, plain or through
 * Decompress, to ShownCells, which keeps those in the window and counts the rest; ReadGrid then
 * makes the art of them. WriteXBin goes the other way with a header, uncompressed cells and a
 * SAUCE trailer.
 */
#include "xbin.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art_grid.h"

namespace {

constexpr std::string_view kMagic = "XBIN\x1a";
// Five bytes of magic, two each for width and height, one for the font height and one for the
// flags.
constexpr std::size_t kHeaderSize = 11;
constexpr std::uint8_t kFontHeight = 16;
constexpr std::size_t kPaletteSize = 48;
constexpr std::size_t kFontCharacters = 256;

enum Flag : std::uint8_t { kPalette = 0x01, kFont = 0x02, kCompressed = 0x04, kNonBlink = 0x08, kFiveTwelve = 0x10 };

// Each run: two bits of kind, six of length less one.
enum RunKind : std::uint8_t { kRaw = 0, kSameCharacter = 1, kSameAttribute = 2, kSamePair = 3 };

// The low byte comes first: 0x50 0x00 is 80. The caller makes sure that both bytes are there.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

[[noreturn]] void Truncated() { throw ArtFormatError("not a whole XBin file: it ends inside the picture"); }

// The cells as the file has them, row after row, of which only those of the picture's 80x20
// window are kept: the others are counted, so that a hostile width or a long run of like cells
// costs no memory and no time beyond a count.
class ShownCells {
 public:
  ShownCells(std::size_t width, ArtWindow window)
      : width_(width), left_(static_cast<std::size_t>(window.left)), top_(static_cast<std::size_t>(window.top)) {}

  // count cells alike.
  void Add(std::size_t count, std::uint8_t character, std::uint8_t attribute) {
    while (count > 0) {
      // The place in the whole art, not in the window. The width must not be 0; ReadXBin makes no
      // ShownCells for such a file.
      const std::size_t row = next_ / width_;
      const std::size_t column = next_ % width_;
      // Finds how many cells can be passed over in one step. With a width of 100 and a window top
      // of 2, cell 30 skips up to 2 * 100 - 30 = 170 cells to reach the window's first row. Below
      // the window the whole rest goes at once; left and right of it the step ends at the window's
      // edge or the row's end. 0 means that the cell is shown.
      const std::size_t skipped = row >= top_ + kArtRows          ? count
                                  : row < top_                    ? std::min(count, (top_ - row) * width_ - column)
                                  : column < left_                ? std::min(count, left_ - column)
                                  : column >= left_ + kArtColumns ? std::min(count, width_ - column)
                                                                  : 0;
      if (skipped > 0) {
        cut_ += skipped;
        next_ += skipped;
        count -= skipped;
        continue;
      }
      // Shown cells go one at a time, so that each turn tests anew whether the run has left the
      // window; at most 80 * 20 = 1600 cells get here.
      pairs_.push_back(character);
      pairs_.push_back(attribute);
      ++next_;
      --count;
    }
  }
  // Counts shown and skipped cells alike, which is how Decompress knows when the art is complete.
  std::size_t Count() const { return next_; }
  std::size_t Cut() const { return cut_; }
  // Rows of the window's width (at most 80 cells; none when the window lies right of the art).
  std::span<const std::uint8_t> Pairs() const { return pairs_; }
  // The inner min keeps the subtraction from wrapping: a width of 30 with a left of 40 gives 0
  // columns, a width of 100 gives 60.
  int Columns() const { return static_cast<int>(std::min<std::size_t>(width_ - std::min(width_, left_), kArtColumns)); }

 private:
  std::size_t width_;
  std::size_t left_;
  std::size_t top_;
  std::size_t next_ = 0;
  std::size_t cut_ = 0;
  std::vector<std::uint8_t> pairs_;
};

// Ends when all cells are counted, not when the data ends; bytes left over are ignored, and too
// few throw through next.
void Decompress(std::span<const std::uint8_t> data, std::size_t cells, ShownCells& shown) {
  std::size_t i = 0;
  const auto next = [&]() {
    if (i >= data.size()) Truncated();
    return data[i++];
  };
  while (shown.Count() < cells) {
    // 0xC4 has kind 3 and length 4 + 1 = 5: one character and one attribute follow for five cells.
    const std::uint8_t run = next();
    const auto kind = static_cast<RunKind>(run >> 6);
    // A run that says more than the cells left is cut to them, so the count never passes the size
    // in the header.
    const std::size_t length = std::min<std::size_t>((run & 0x3F) + 1u, cells - shown.Count());
    if (kind == kRaw) {
      for (std::size_t n = 0; n < length; ++n) {
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed and two next() in one call could swap character and attribute.
        const std::uint8_t character = next();
        shown.Add(1, character, next());
      }
      continue;
    }
    std::uint8_t character = 0;
    std::uint8_t attribute = 0;
    // The shared byte or bytes come once, ahead of the bytes that differ from cell to cell.
    if (kind == kSameCharacter || kind == kSamePair) character = next();
    if (kind == kSameAttribute || kind == kSamePair) attribute = next();
    if (kind == kSamePair) {
      // The whole run in one call lets ShownCells skip the part outside the window without a loop
      // over its cells.
      shown.Add(length, character, attribute);
      continue;
    }
    for (std::size_t n = 0; n < length; ++n) {
      if (kind == kSameCharacter) {
        shown.Add(1, character, next());
      } else {
        const std::uint8_t own = next();
        shown.Add(1, own, attribute);
      }
    }
  }
}

}  // namespace

ReadArt ReadXBin(std::span<const std::uint8_t> file, const ArtReading& reading) {
  const SaucedFile split = SplitSauce(file);
  const std::span<const std::uint8_t> bytes = split.content;
  const bool magic = bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
  // A file with the magic but fewer than 11 bytes is told apart here, before the header fields are
  // read.
  if (magic && bytes.size() < kHeaderSize) throw ArtFormatError("not a whole XBin file: it ends inside its header");
  if (!magic) {
    RecordOfType(split, sauce::kXBin, "XBin");
    RequireNoForeignSignature(bytes, "XBin");
    throw ArtFormatError("not XBin: it does not begin with the XBin header");
  }
  const int width = Word(bytes, 5);
  const int height = Word(bytes, 7);
  // A font height of 0 is read as 16, so that the font's size below is not 0.
  const std::size_t fontHeight = bytes[9] == 0 ? kFontHeight : bytes[9];
  const std::uint8_t flags = bytes[10];
  if ((flags & kFiveTwelve) != 0) throw ArtFormatError("an XBin of 512 characters; a screen holds 256");
  // Becomes the offset of the first cell: with a palette and a 16-line font it is 11 + 48 + 4096 =
  // 4155. Reaching exactly the end is allowed and leaves no cell data.
  std::size_t at = kHeaderSize;
  if ((flags & kPalette) != 0) at += kPaletteSize;
  if ((flags & kFont) != 0) at += fontHeight * kFontCharacters;
  if (at > bytes.size()) Truncated();
  // Widened before the multiplication, since 65,535 * 65,535 = 4,294,836,225 overflows an int but
  // fits 32 unsigned bits.
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::span<const std::uint8_t> data = bytes.subspan(at);
  ReadArt art;
  if (width != 0) {
    ShownCells shown(static_cast<std::size_t>(width), reading.window);
    if ((flags & kCompressed) != 0) {
      Decompress(data, cells, shown);
    } else {
      // Halving the data instead of doubling the cells avoids an overflow for a huge size in the
      // header.
      if (data.size() / 2 < cells) Truncated();
      for (std::size_t cell = 0; cell < cells; ++cell) shown.Add(1, data[2 * cell], data[2 * cell + 1]);
    }
    // With the window right of the art there is nothing to draw; the size, title and notes below
    // are still filled in.
    if (shown.Columns() > 0) art = ReadGrid(shown.Pairs(), shown.Columns(), (flags & kNonBlink) != 0);
    // A height of 0 leaves no cells, and the width is then told as 0 too.
    art.width = cells == 0 ? 0 : width;
    art.drawnWidth = art.width;
    art.cutCells = static_cast<long>(shown.Cut());
  }
  art.height = height;
  if (split.sauce) art.title = split.sauce->title;
  // A cell holds colour numbers and a character code, drawn with the VGA's own.
  if ((flags & kPalette) != 0) art.notes.emplace_back("its own palette is dropped; the entry has the VGA colours");
  if ((flags & kFont) != 0) art.notes.emplace_back("its own font is dropped; the entry has the VGA font");
  return art;
}

std::vector<std::uint8_t> WriteXBin(const ArtPicture& picture, std::string_view title, const SauceCredits& credits) {
  // Settled once, because the header's flag, the attributes of the cells and the SAUCE record must
  // agree on what the top attribute bit means.
  const bool iceColours = UsesBrightBackgrounds(picture);
  // Width and height are low byte first; 80 and 20 fit the low byte, so the high one is 0.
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
  // Made before it is appended, because it takes the size of header and cells alone.
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size(), credits.comments);
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}
