#include "ans_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ans_text.h"
#include "nearest_pc_colour.h"

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kTab = 0x09;
constexpr int kTabStops = 8;
constexpr std::uint8_t kDefaultForeground = 7;
// Far more than any art; keeps cursor arithmetic and huge parameters in range.
constexpr int kMaxRow = 1 << 20;
constexpr int kMaxColumn = 1 << 20;
// Applied after each digit, so the next step is at most 9999 * 10 + 9 = 99999 and an int cannot
// overflow, however many digits follow.
constexpr int kMaxParameter = 9999;
// A sequence longer than this is no sequence an editor writes.
constexpr std::size_t kMaxSequence = 64;
// Text has hardly a zero byte; binary data (a picture's attributes, numbers) has many.
constexpr std::size_t kZeroShareLimit = 8;  // more than an eighth
constexpr std::size_t kSniffedBytes = 4096;
constexpr std::uint8_t kNoGlyph = '?';
constexpr int kLastIndex = 255;
constexpr std::uint8_t kBright = 0x08;

struct Attribute {
  std::uint8_t foreground = kDefaultForeground;  // PC colour 0-15; bold brightens it further
  std::uint8_t background = 0;                   // PC colour 0-15
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  // Set from a colour that none of the 16 is.
  bool mappedForeground = false;
  bool mappedBackground = false;
  // Given as one colour of the 256 or as 24 bits: the artist chose it, so neither bold nor the
  // iCE colours' blink brightens it, as no viewer does.
  bool exactForeground = false;
  bool exactBackground = false;
};

// Content under 16 bytes is not judged, and of longer content only the first 4096 bytes count.
// With that many, 512 zeros still pass and 513 throw.
void RequireText(std::span<const std::uint8_t> content) {
  const std::span<const std::uint8_t> sniffed = content.first(std::min(content.size(), kSniffedBytes));
  const auto zeros = static_cast<std::size_t>(std::ranges::count(sniffed, std::uint8_t{0}));
  if (sniffed.size() >= 16 && zeros * kZeroShareLimit > sniffed.size()) {
    throw ArtFormatError("not ANSI art: it is binary data, not text");
  }
}

// Parameters as numbers; an empty one is -1 so that each command can apply its own default.
struct Sequence {
  bool privateMode = false;  // "?" after the bracket
  std::vector<int> parameters;
  std::uint8_t final = 0;

  // "ESC[;5H" holds -1 and 5: At(0, 1) gives the fallback 1, At(1, 1) gives 5, and At(2, 1), past
  // the end, gives 1 again.
  int At(std::size_t i, int fallback) const {
    return i < parameters.size() && parameters[i] >= 0 ? parameters[i] : fallback;
  }
  // Cursor counts: missing or 0 means 1.
  int Count() const { return std::max(At(0, 1), 1); }
};

class AnsiScreen {
 public:
  AnsiScreen(int width, bool iceColours, ArtWindow window) : width_(width), iceColours_(iceColours), window_(window) {}

  ReadArt Read(std::span<const char32_t> content) {
    std::size_t i = 0;
    while (i < content.size()) {
      const char32_t character = content[i];
      if (character == sauce::kEndOfFile) break;
      if (character == kEscape) {
        i = Escape(content, i);
        continue;
      }
      ++i;
      if (character == kLineFeed) {
        EndLine();
        NextLine();
      } else if (character == kCarriageReturn) {
        EndLine();
        column_ = 0;
        lineColumn_ = 0;
      } else if (character == kTab) {
        // To the next tab stop, as a terminal moves; nothing is drawn.
        column_ = std::min((column_ / kTabStops + 1) * kTabStops, width_ - 1);
        lineColumn_ = std::min((lineColumn_ / kTabStops + 1) * kTabStops, kMaxColumn);
      } else {
        Put(character);
      }
    }
    result_.width = width_;
    result_.drawnWidth = std::max(extentColumns_, 0);
    result_.height = extentRows_;
    const auto mapped = std::ranges::count(mapped_, true);
    if (mapped > 0) {
      result_.notes.push_back(std::to_string(mapped) +
                              " cells have colours beyond the 16 PC colours; they take the nearest of them");
    }
    if (withoutGlyph_ > 0) {
      result_.notes.push_back(std::to_string(withoutGlyph_) +
                              " characters have no code page 437 glyph; they are drawn as \"?\"");
    }
    return std::move(result_);
  }

  // The longest line that ended with a line end, as long as it was before any wrap.
  int LongestLine() const { return longestLine_; }

 private:
  // The index after the sequence; a sequence that is cut off or broken by a control byte is
  // dropped up to that byte, which then counts as usual.
  std::size_t Escape(std::span<const char32_t> content, std::size_t start) {
    std::size_t i = start + 1;
    // DEC's save and restore keep the colours too; the SCO ones (s, u) only the position.
    if (i < content.size() && content[i] == '7') {
      Save();
      savedAttribute_ = attribute_;
      return i + 1;
    }
    if (i < content.size() && content[i] == '8') {
      Restore();
      attribute_ = savedAttribute_;
      return i + 1;
    }
    // Only the escape itself is dropped here; the character after it goes back to Read and is
    // handled as usual.
    if (i >= content.size() || content[i] != '[') return i;
    ++i;
    Sequence sequence;
    if (i < content.size() && content[i] == '?') {
      sequence.privateMode = true;
      ++i;
    }
    int value = -1;
    // The limit counts from the escape byte. A sequence that reaches it is given up without being
    // applied, and Read takes the characters after it as text.
    for (; i < content.size() && i - start < kMaxSequence; ++i) {
      const char32_t byte = content[i];
      if (byte >= '0' && byte <= '9') {
        value = std::min((value < 0 ? 0 : value) * 10 + static_cast<int>(byte - '0'), kMaxParameter);
      } else if (byte == ';') {
        sequence.parameters.push_back(value);
        value = -1;
      } else if (byte >= 0x40 && byte <= 0x7E) {
        // The last parameter has no semicolon to push it. "ESC[1;m" gives 1 and -1, whereas
        // "ESC[m" leaves the list empty, which SelectGraphics relies on.
        if (value >= 0 || !sequence.parameters.empty()) sequence.parameters.push_back(value);
        sequence.final = static_cast<std::uint8_t>(byte);
        Apply(sequence);
        return i + 1;
      } else if (byte < 0x20 || byte > 0x7E) {
        return i;
      }
    }
    return i;
  }

  void Apply(const Sequence& s) {
    if (s.privateMode) {
      // ?33h and ?33l switch iCE colours on and off, as some editors write them.
      if (s.At(0, 0) == 33 && (s.final == 'h' || s.final == 'l')) iceColours_ = s.final == 'h';
      return;
    }
    switch (s.final) {
      case 'A': row_ = std::max(row_ - s.Count(), 0); break;
      case 'B': row_ = std::min(row_ + s.Count(), kMaxRow); break;
      case 'C':
        column_ = std::min(column_ + s.Count(), width_ - 1);
        lineColumn_ = std::min(lineColumn_ + s.Count(), kMaxColumn);
        break;
      case 'D':
        column_ = std::max(column_ - s.Count(), 0);
        lineColumn_ = std::max(lineColumn_ - s.Count(), 0);
        break;
      case 'H':
      case 'f':
        row_ = std::min(std::max(s.At(0, 1), 1), kMaxRow) - 1;
        column_ = std::min(std::max(s.At(1, 1), 1), width_) - 1;
        lineColumn_ = column_;
        break;
      case 's': Save(); break;
      case 'u': Restore(); break;
      case 'J': EraseDisplay(s.At(0, 0)); break;
      case 'K': EraseLine(s.At(0, 0)); break;
      case 'm': SelectGraphics(s); break;
      case 't': SelectTrueColour(s); break;
      default: break;
    }
  }

  void SelectGraphics(const Sequence& s) {
    if (s.parameters.empty()) attribute_ = Attribute{};
    for (std::size_t i = 0; i < s.parameters.size(); ++i) {
      const int p = s.At(i, 0);
      if (p == 0) attribute_ = Attribute{};
      else if (p == 1) attribute_.bold = true;
      else if (p == 5 || p == 6) attribute_.blink = true;
      else if (p == 7) attribute_.reverse = true;
      else if (p == 22) attribute_.bold = false;
      else if (p == 25) attribute_.blink = false;
      else if (p == 27) attribute_.reverse = false;
      else if (p >= 30 && p <= 37) SetForeground(PcColourOfIndex(p - 30), false);
      else if (p == 39) SetForeground({kDefaultForeground}, false);  // light grey in either order
      else if (p >= 40 && p <= 47) SetBackground(PcColourOfIndex(p - 40), false);
      else if (p == 49) SetBackground({0}, false);
      else if (p >= 90 && p <= 97) SetForeground(PcColourOfIndex(p - 90 + kBright), false);
      else if (p >= 100 && p <= 107) SetBackground(PcColourOfIndex(p - 100 + kBright), false);
      else if (p == 38 || p == 48) i += ExtendedColour(s, i + 1, p == 38);
    }
  }

  // 5;n from the 256-colour palette or 2;r;g;b; the count of arguments it took.
  std::size_t ExtendedColour(const Sequence& s, std::size_t at, bool foreground) {
    const int kind = s.At(at, 0);
    std::optional<PcColour> colour;
    std::size_t taken = 1;
    if (kind == 5) {
      taken = 2;
      const int index = s.At(at + 1, 0);
      if (index <= kLastIndex) colour = PcColourOfIndex(index);
    } else if (kind == 2) {
      taken = 4;
      colour = NearestPcColour(Channel(s, at + 1), Channel(s, at + 2), Channel(s, at + 3));
    }
    if (colour && foreground) SetForeground(*colour, true);
    if (colour && !foreground) SetBackground(*colour, true);
    return taken;
  }

  // A missing channel is 0 and one above 255 becomes 255, which keeps the input of NearestPcColour
  // within a byte's range.
  static int Channel(const Sequence& s, std::size_t at) { return std::min(s.At(at, 0), kLastIndex); }

  // PabloDraw's 24-bit colour: 1;r;g;b for the foreground, 0;r;g;b for the background.
  void SelectTrueColour(const Sequence& s) {
    const PcColour colour = NearestPcColour(Channel(s, 1), Channel(s, 2), Channel(s, 3));
    if (s.At(0, 0) == 1) SetForeground(colour, true);
    if (s.At(0, 0) == 0) SetBackground(colour, true);
  }

  void SetForeground(PcColour colour, bool chosenExactly) {
    attribute_.foreground = colour.colour;
    attribute_.mappedForeground = !colour.exact;
    attribute_.exactForeground = chosenExactly;
  }
  void SetBackground(PcColour colour, bool chosenExactly) {
    attribute_.background = colour.colour;
    attribute_.mappedBackground = !colour.exact;
    attribute_.exactBackground = chosenExactly;
  }

  // Reverse video swaps the colours as the PC's ANSI driver does: the brightness stays where it
  // was, so bold still brightens the characters.
  ArtCell CellWith(std::uint8_t character) const {
    ArtCell cell;
    cell.character = character;
    const bool brightens = attribute_.bold && !attribute_.exactForeground;
    const bool iceBrightens = iceColours_ && attribute_.blink && !attribute_.exactBackground;
    const std::uint8_t foregroundBright = (attribute_.foreground & kBright) | (brightens ? kBright : 0);
    const std::uint8_t backgroundBright = (attribute_.background & kBright) | (iceBrightens ? kBright : 0);
    const std::uint8_t foreground = attribute_.reverse ? attribute_.background : attribute_.foreground;
    const std::uint8_t background = attribute_.reverse ? attribute_.foreground : attribute_.background;
    cell.foreground = static_cast<std::uint8_t>((foreground & 0x07) | foregroundBright);
    cell.background = static_cast<std::uint8_t>((background & 0x07) | backgroundBright);
    cell.blink = attribute_.blink && !iceColours_;
    return cell;
  }

  // Whether the art's cell lies in the picture's window.
  bool Shown(int column, int row) const {
    return column >= window_.left && column < window_.left + kArtColumns && row >= window_.top &&
           row < window_.top + kArtRows;
  }

  // Art coordinates, in the window.
  void SetCell(int column, int row, std::uint8_t character) {
    const int pictureColumn = column - window_.left;
    const int pictureRow = row - window_.top;
    result_.picture.At(pictureColumn, pictureRow) = CellWith(character);
    mapped_[static_cast<std::size_t>(pictureRow) * kArtColumns + static_cast<std::size_t>(pictureColumn)] =
        attribute_.mappedForeground || attribute_.mappedBackground;
  }

  void Put(char32_t character) {
    const std::optional<std::uint8_t> glyph = GlyphOf(character);
    if (!glyph) ++withoutGlyph_;
    extentColumns_ = std::max(extentColumns_, column_ + 1);
    extentRows_ = std::max(extentRows_, row_ + 1);
    if (Shown(column_, row_)) {
      SetCell(column_, row_, glyph.value_or(kNoGlyph));
    } else {
      ++result_.cutCells;
    }
    lineColumn_ = std::min(lineColumn_ + 1, kMaxColumn);
    if (++column_ >= width_) NextLine();
  }

  // A line feed also returns to column 0, so files with and without carriage returns read alike.
  void NextLine() {
    column_ = 0;
    row_ = std::min(row_ + 1, kMaxRow);
  }

  // A line end ends the line as the artist wrote it, however often it wrapped here.
  void EndLine() {
    longestLine_ = std::max(longestLine_, lineColumn_);
    lineColumn_ = 0;
  }

  void Save() { saved_ = {column_, row_}; }
  void Restore() {
    column_ = saved_[0];
    row_ = saved_[1];
    lineColumn_ = column_;
  }

  // Erased cells take the current colours, as on a PC console. Art coordinates; only the
  // window's cells are kept.
  void EraseCells(int fromColumn, int fromRow, int toColumn, int toRow) {
    const int lastShownColumn = std::min(window_.left + kArtColumns, width_) - 1;
    for (int row = std::max(fromRow, window_.top); row <= std::min(toRow, window_.top + kArtRows - 1); ++row) {
      const int first = row == fromRow ? fromColumn : 0;
      const int last = row == toRow ? toColumn : width_ - 1;
      for (int column = std::max(first, window_.left); column <= std::min(last, lastShownColumn); ++column) {
        SetCell(column, row, ' ');
      }
    }
  }

  // The screen that the art is drawn on ends with the window's last row.
  int LastRow() const { return window_.top + kArtRows - 1; }

  void EraseDisplay(int mode) {
    if (mode == 0) EraseCells(column_, row_, width_ - 1, LastRow());
    if (mode == 1) EraseCells(0, 0, column_, row_);
    if (mode == 2) {
      EraseCells(0, 0, width_ - 1, LastRow());
      column_ = 0;
      row_ = 0;
      lineColumn_ = 0;
    }
  }

  void EraseLine(int mode) {
    if (mode == 0) EraseCells(column_, row_, width_ - 1, row_);
    if (mode == 1) EraseCells(0, row_, column_, row_);
    if (mode == 2) EraseCells(0, row_, width_ - 1, row_);
  }

  const int width_;
  bool iceColours_;
  const ArtWindow window_;
  Attribute attribute_;
  Attribute savedAttribute_;
  int column_ = 0;
  int row_ = 0;
  std::array<int, 2> saved_{0, 0};
  int extentColumns_ = 0;
  // The column in the line as the artist wrote it, which no wrap and no width ends.
  int lineColumn_ = 0;
  int longestLine_ = 0;
  int extentRows_ = 0;
  std::array<bool, kArtCells> mapped_{};
  long withoutGlyph_ = 0;
  ReadArt result_;
};

// Editors record a width other than 80 in the record; the art wraps there.
int ArtWidth(const Sauce* record, const ArtReading& reading) {
  if (record != nullptr && record->info1 != 0) return record->info1;
  return reading.width.value_or(kArtColumns);
}

}  // namespace

ReadArt ReadAnsi(std::span<const std::uint8_t> file, const ArtReading& reading) {
  const TextEncoding encoding = reading.encoding;
  const SaucedFile split = SplitSauce(file);
  const Sauce* record = RecordOfType(split, sauce::kCharacter, "ANSI art");
  if (record != nullptr && record->fileType > sauce::kAnsimation) {
    throw ArtFormatError("not ANSI art: its SAUCE record says character data of another kind");
  }
  RequireNoForeignSignature(split.content, "ANSI art");
  RequireText(split.content);
  const bool iceColours = record != nullptr && (record->flags & sauce::kIceColours) != 0;
  const AnsText text = DecodeAnsText(split.content, encoding);
  const int width = ArtWidth(record, reading);
  AnsiScreen screen(width, iceColours, reading.window);
  ReadArt art = screen.Read(text.characters);
  if (text.utf8 && encoding == TextEncoding::kDetect) {
    art.notes.insert(art.notes.begin(), "read as UTF-8 (-encoding cp437 reads it as code page 437)");
  }
  const bool widthGiven = (record != nullptr && record->info1 != 0) || reading.width;
  if (!widthGiven && screen.LongestLine() > width) {
    art.notes.push_back("its lines are up to " + std::to_string(screen.LongestLine()) +
                        " columns long, wrapped at 80: no SAUCE record gives its width; -width " +
                        std::to_string(screen.LongestLine()) + " reads them as drawn");
  }
  NoteForeignFont(record, art.notes);
  if (split.sauce) art.title = split.sauce->title;
  return art;
}
