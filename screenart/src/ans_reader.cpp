#include "ans_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "console/pc_palette.h"

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kDefaultForeground = 7;
// Far more than any art; keeps cursor arithmetic and huge parameters in range.
constexpr int kMaxRow = 1 << 20;
constexpr int kMaxParameter = 9999;
// A sequence longer than this is no sequence an editor writes.
constexpr std::size_t kMaxSequence = 64;
// Text has hardly a zero byte; binary data (a picture's attributes, numbers) has many.
constexpr std::size_t kZeroShareLimit = 8;  // more than an eighth
constexpr std::size_t kSniffedBytes = 4096;

struct Attribute {
  std::uint8_t foreground = kDefaultForeground;  // PC colour 0-7
  std::uint8_t background = 0;                   // PC colour 0-7
  bool bold = false;
  bool blink = false;
  bool brightForeground = false;  // 90-97
  bool brightBackground = false;  // 100-107
};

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

  int At(std::size_t i, int fallback) const {
    return i < parameters.size() && parameters[i] >= 0 ? parameters[i] : fallback;
  }
  // Cursor counts: missing or 0 means 1.
  int Count() const { return std::max(At(0, 1), 1); }
};

class AnsiScreen {
 public:
  AnsiScreen(int width, bool iceColours) : width_(width), iceColours_(iceColours) {}

  ReadArt Read(std::span<const std::uint8_t> content) {
    std::size_t i = 0;
    while (i < content.size()) {
      const std::uint8_t byte = content[i];
      if (byte == sauce::kEndOfFile) break;
      if (byte == kEscape) {
        i = Escape(content, i);
        continue;
      }
      ++i;
      if (byte == kLineFeed) {
        NextLine();
      } else if (byte == kCarriageReturn) {
        column_ = 0;
      } else {
        Put(byte);
      }
    }
    result_.width = std::max(extentColumns_, 0);
    result_.height = extentRows_;
    return std::move(result_);
  }

 private:
  // The index after the sequence; a sequence that is cut off or broken by a control byte is
  // dropped up to that byte, which then counts as usual.
  std::size_t Escape(std::span<const std::uint8_t> content, std::size_t start) {
    std::size_t i = start + 1;
    if (i < content.size() && content[i] == '7') {
      Save();
      return i + 1;
    }
    if (i < content.size() && content[i] == '8') {
      Restore();
      return i + 1;
    }
    if (i >= content.size() || content[i] != '[') return i;
    ++i;
    Sequence sequence;
    if (i < content.size() && content[i] == '?') {
      sequence.privateMode = true;
      ++i;
    }
    int value = -1;
    for (; i < content.size() && i - start < kMaxSequence; ++i) {
      const std::uint8_t byte = content[i];
      if (byte >= '0' && byte <= '9') {
        value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), kMaxParameter);
      } else if (byte == ';') {
        sequence.parameters.push_back(value);
        value = -1;
      } else if (byte >= 0x40 && byte <= 0x7E) {
        if (value >= 0 || !sequence.parameters.empty()) sequence.parameters.push_back(value);
        sequence.final = byte;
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
      case 'C': column_ = std::min(column_ + s.Count(), width_ - 1); break;
      case 'D': column_ = std::max(column_ - s.Count(), 0); break;
      case 'H':
      case 'f':
        row_ = std::min(std::max(s.At(0, 1), 1), kMaxRow) - 1;
        column_ = std::min(std::max(s.At(1, 1), 1), width_) - 1;
        break;
      case 's': Save(); break;
      case 'u': Restore(); break;
      case 'J': EraseDisplay(s.At(0, 0)); break;
      case 'K': EraseLine(s.At(0, 0)); break;
      case 'm': SelectGraphics(s); break;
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
      else if (p == 22) attribute_.bold = false;
      else if (p == 25) attribute_.blink = false;
      else if (p >= 30 && p <= 37) SetForeground(p - 30, false);
      else if (p == 39) SetForeground(kDefaultForeground, false);  // light grey in either order
      else if (p >= 40 && p <= 47) SetBackground(p - 40, false);
      else if (p == 49) SetBackground(0, false);
      else if (p >= 90 && p <= 97) SetForeground(p - 90, true);
      else if (p >= 100 && p <= 107) SetBackground(p - 100, true);
      // 256-colour and direct colours have no PC colour; their arguments are no attributes.
      else if (p == 38 || p == 48) i += s.At(i + 1, 0) == 2 ? 4 : 2;
    }
  }

  void SetForeground(int colour, bool bright) {
    attribute_.foreground = static_cast<std::uint8_t>(SwapRedAndBlue(colour));
    attribute_.brightForeground = bright;
  }
  void SetBackground(int colour, bool bright) {
    attribute_.background = static_cast<std::uint8_t>(SwapRedAndBlue(colour));
    attribute_.brightBackground = bright;
  }

  ArtCell CellWith(std::uint8_t character) const {
    ArtCell cell;
    cell.character = character;
    const bool brightForeground = attribute_.bold || attribute_.brightForeground;
    const bool brightBackground = attribute_.brightBackground || (iceColours_ && attribute_.blink);
    cell.foreground = static_cast<std::uint8_t>(attribute_.foreground + (brightForeground ? 8 : 0));
    cell.background = static_cast<std::uint8_t>(attribute_.background + (brightBackground ? 8 : 0));
    cell.blink = attribute_.blink && !iceColours_;
    return cell;
  }

  void Put(std::uint8_t character) {
    extentColumns_ = std::max(extentColumns_, column_ + 1);
    extentRows_ = std::max(extentRows_, row_ + 1);
    if (column_ < kArtColumns && row_ < kArtRows) {
      result_.picture.At(column_, row_) = CellWith(character);
    } else {
      ++result_.cutCells;
    }
    if (++column_ >= width_) NextLine();
  }

  void NextLine() {
    column_ = 0;
    row_ = std::min(row_ + 1, kMaxRow);
  }

  void Save() { saved_ = {column_, row_}; }
  void Restore() {
    column_ = saved_[0];
    row_ = saved_[1];
  }

  // Erased cells take the current colours, as on a PC console.
  void EraseCells(int fromColumn, int fromRow, int toColumn, int toRow) {
    for (int row = std::max(fromRow, 0); row <= std::min(toRow, kArtRows - 1); ++row) {
      const int first = row == fromRow ? fromColumn : 0;
      const int last = row == toRow ? toColumn : kArtColumns - 1;
      for (int column = std::max(first, 0); column <= std::min(last, kArtColumns - 1); ++column) {
        result_.picture.At(column, row) = CellWith(' ');
      }
    }
  }

  void EraseDisplay(int mode) {
    if (mode == 0) EraseCells(column_, row_, kArtColumns - 1, kArtRows - 1);
    if (mode == 1) EraseCells(0, 0, column_, row_);
    if (mode == 2) {
      EraseCells(0, 0, kArtColumns - 1, kArtRows - 1);
      column_ = 0;
      row_ = 0;
    }
  }

  void EraseLine(int mode) {
    if (mode == 0) EraseCells(column_, row_, kArtColumns - 1, row_);
    if (mode == 1) EraseCells(0, row_, column_, row_);
    if (mode == 2) EraseCells(0, row_, kArtColumns - 1, row_);
  }

  const int width_;
  bool iceColours_;
  Attribute attribute_;
  int column_ = 0;
  int row_ = 0;
  std::array<int, 2> saved_{0, 0};
  int extentColumns_ = 0;
  int extentRows_ = 0;
  ReadArt result_;
};

// Editors record a width other than 80 in the record; the art wraps there.
int ArtWidth(const SaucedFile& file) {
  if (!file.sauce || file.sauce->info1 == 0) return kArtColumns;
  return file.sauce->info1;
}

}  // namespace

ReadArt ReadAnsi(std::span<const std::uint8_t> file) {
  const SaucedFile split = SplitSauce(file);
  RequireDataType(split, sauce::kCharacter, "ANSI art");
  if (split.sauce && split.sauce->fileType > sauce::kAnsimation) {
    throw ArtFormatError("not ANSI art: its SAUCE record says character data of another kind");
  }
  RequireNoForeignSignature(split.content, "ANSI art");
  RequireText(split.content);
  const bool iceColours = split.sauce && (split.sauce->flags & sauce::kIceColours) != 0;
  ReadArt art = AnsiScreen(ArtWidth(split), iceColours).Read(split.content);
  if (split.sauce) art.title = split.sauce->title;
  return art;
}
