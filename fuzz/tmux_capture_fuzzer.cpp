// The tmux pane parser on what tmux writes and on anything at all. Cells of arbitrary characters
// and attributes, written as `tmux capture-pane -p -e` would (UTF-8 glyphs, SGR colours in one
// of several spellings), must come back as those cells, and bytes of any kind after the 25th
// line must change nothing. The bytes alone must parse too (the sanitizers watch).
//
// Input: byte 0 picks the spelling, bytes 1-2 the number of cells (row by row, at most 2,000),
// then two bytes a cell (character, attribute); the rest is raw capture text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_palette.h"
#include "console/screen.h"
#include "terminal_backend/tmux_capture.h"
#include "util/utf8.h"

namespace {

constexpr std::size_t kHeaderBytes = 3;
constexpr std::uint8_t kBlankAttribute = MakeAttribute(7, 0);

struct Spelling {
  bool changesOnly;    // an SGR only where the attribute changes, as tmux writes it
  bool defaultNames;   // light grey and black as 39 and 49
  bool boldForBright;  // bright text as bold with a dark colour
  bool fullReset;      // each SGR starts with 0
};

std::string Sgr(std::uint8_t attribute, const Spelling& spelling) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  std::string sgr = "\x1b[";
  sgr += spelling.fullReset ? "0" : "22;25;27";
  if ((attribute & 0x80) != 0) sgr += ";5";
  if (foreground >= 8 && spelling.boldForBright) {
    sgr += ";1;" + std::to_string(30 + SwapRedAndBlue(foreground - 8));
  } else if (foreground >= 8) {
    sgr += ";" + std::to_string(90 + SwapRedAndBlue(foreground - 8));
  } else if (foreground == 7 && spelling.defaultNames) {
    sgr += ";39";
  } else {
    sgr += ";" + std::to_string(30 + SwapRedAndBlue(foreground));
  }
  sgr += background == 0 && spelling.defaultNames ? ";49" : ";" + std::to_string(40 + SwapRedAndBlue(background));
  return sgr + "m";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  const Spelling spelling{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0, (data[0] & 8) != 0};
  const std::size_t wanted = (data[1] | static_cast<std::size_t>(data[2]) << 8) % (kScreenColumns * kScreenRows + 1);
  const std::size_t cellCount = std::min(wanted, (size - kHeaderBytes) / 2);
  const std::uint8_t* cellBytes = data + kHeaderBytes;
  const std::string_view rest(reinterpret_cast<const char*>(cellBytes + 2 * cellCount),
                              size - kHeaderBytes - 2 * cellCount);

  ScreenBuffer expected{};
  for (std::size_t i = 0; i < expected.size(); i += kCellBytes) {
    expected[i] = ' ';
    expected[i + 1] = kBlankAttribute;
  }
  std::string capture;
  int lastAttribute = -1;
  for (std::size_t cell = 0; cell < cellCount; ++cell) {
    const std::uint8_t character = cellBytes[2 * cell];
    const std::uint8_t attribute = cellBytes[2 * cell + 1];
    if (attribute != lastAttribute || !spelling.changesOnly) capture += Sgr(attribute, spelling);
    lastAttribute = attribute;
    const char32_t glyph = Cp437ToUnicode(character);
    capture += Utf8(glyph);
    expected[cell * kCellBytes] = UnicodeToCp437(glyph).value_or('?');
    expected[cell * kCellBytes + 1] = attribute;
    if ((cell + 1) % kScreenColumns == 0) capture += '\n';
  }
  const std::size_t rowsWritten = (cellCount + kScreenColumns - 1) / kScreenColumns;
  if (cellCount % kScreenColumns != 0) capture += '\n';
  capture.append(kScreenRows - rowsWritten, '\n');
  capture += rest;

  if (ParseCapturedPane(capture) != expected) std::abort();
  ParseCapturedPane(rest);
  return 0;
}
