#include "terminal_backend/tmux_capture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "terminal_output/terminal_colours.h"
#include "util/utf8.h"

namespace {

constexpr int kDefaultForeground = 7;
constexpr int kDefaultBackground = 0;
// What a byte that is not UTF-8 stands for: a character that code page 437 cannot show.
constexpr char32_t kNoCharacter = U'\xFFFD';

struct Pen {
  int foreground = kDefaultForeground;
  int background = kDefaultBackground;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  std::uint8_t Attribute() const {
    int fg = foreground;
    int bg = background;
    if (bold && fg < 8) fg += 8;  // tmux shows bold colours bright, as the PC's bright colours
    if (reverse) std::swap(fg, bg);
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((bg & 0x07) << 4) | (fg & 0x0F));
  }
};

// The PC colour of an extended colour (38;5;n or 38;2;r;g;b); advances i past its parameters.
int ExtendedColour(const std::vector<int>& p, std::size_t& i, int count) {
  if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
    i += 2;
    return NearestPcColour(XtermColour(p[i] & 0xFF), count);
  }
  if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
    i += 4;
    return NearestPcColour(
        {static_cast<std::uint8_t>(p[i - 2]), static_cast<std::uint8_t>(p[i - 1]), static_cast<std::uint8_t>(p[i])},
        count);
  }
  i = p.size();
  return count == 8 ? kDefaultBackground : kDefaultForeground;
}

// A parameter of any length stops at the largest int instead of overflowing; so does no real
// colour, and so a huge one is ignored rather than taken for a small one.
int AppendDigit(int value, int digit) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  return value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
}

// A background that the PC cannot show (bright) goes to the nearest of the eight.
int Dim(int ansiIndex) { return NearestPcColour(XtermColour(ansiIndex), 8); }

void ApplySgr(Pen& pen, const std::vector<int>& p) {
  if (p.empty()) pen = Pen{};
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) pen = Pen{};
    else if (v == 1) pen.bold = true;
    else if (v == 22) pen.bold = false;
    else if (v == 5 || v == 6) pen.blink = true;
    else if (v == 25) pen.blink = false;
    else if (v == 7) pen.reverse = true;
    else if (v == 27) pen.reverse = false;
    else if (v >= 30 && v <= 37) pen.foreground = SwapRedAndBlue(v - 30);
    else if (v >= 90 && v <= 97) pen.foreground = SwapRedAndBlue(v - 90) + 8;
    else if (v == 39) pen.foreground = kDefaultForeground;
    else if (v == 38) pen.foreground = ExtendedColour(p, i, 16);
    else if (v >= 40 && v <= 47) pen.background = SwapRedAndBlue(v - 40);
    else if (v >= 100 && v <= 107) pen.background = Dim(v - 100 + 8);
    else if (v == 49) pen.background = kDefaultBackground;
    else if (v == 48) pen.background = ExtendedColour(p, i, 8);
  }
}

bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

ScreenBuffer ParseCapturedPane(std::string_view capture) {
  ScreenBuffer cells{};
  for (std::size_t i = 0; i < cells.size(); i += kCellBytes) {
    cells[i] = ' ';
    cells[i + 1] = MakeAttribute(kDefaultForeground, kDefaultBackground);
  }
  Pen pen;
  int column = 1;
  int row = 1;
  for (std::size_t i = 0; i < capture.size() && row <= kScreenRows;) {
    if (capture[i] == '\n') {
      ++row;
      column = 1;
      ++i;
      continue;
    }
    if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::vector<int> parameters;
      std::size_t j = i + 2;
      int value = -1;
      for (; j < capture.size() &&
             (std::isdigit(static_cast<unsigned char>(capture[j])) || capture[j] == ';' || capture[j] == ':');
           ++j) {
        if (capture[j] == ';' || capture[j] == ':') {
          parameters.push_back(std::max(value, 0));
          value = -1;
        } else {
          value = AppendDigit(std::max(value, 0), capture[j] - '0');
        }
      }
      if (value >= 0) parameters.push_back(value);
      if (j < capture.size() && capture[j] == 'm') ApplySgr(pen, parameters);
      i = j + 1;
      continue;
    }
    // A byte that is not UTF-8 takes one cell, as a character without a glyph.
    const std::optional<Utf8Character> decoded = DecodeUtf8(capture.substr(i));
    const char32_t c = decoded ? decoded->character : kNoCharacter;
    i += decoded ? decoded->length : 1;
    if (column <= kScreenColumns) {
      const auto offset = static_cast<std::size_t>(CellOffset(column, row));
      cells[offset] = UnicodeToCp437(c).value_or('?');
      cells[offset + 1] = pen.Attribute();
    }
    column += Wide(c) ? 2 : 1;
  }
  return cells;
}

std::optional<std::string> CaptureTmuxPane(const std::string& pane) {
  // The pane id comes from tmux itself ("%12"); anything else is not passed to a shell.
  for (const char c : pane) {
    if (c != '%' && !std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const std::string command = "tmux capture-pane -p -e -t '" + pane + "' 2>/dev/null";
  struct PipeCloser {
    void operator()(FILE* pipe) const { pclose(pipe); }
  };
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return text;
}
