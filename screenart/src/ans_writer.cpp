/*
 * Turns a picture into a stream of characters with colour changes between them. WriteAnsi goes
 * through the cells row by row, has PenFor work out the state each one needs and adds the codes
 * from Change where it differs from the last. The SAUCE trailer follows the text.
 */
#include "ans_writer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art_file.h"
#include "console/pc_palette.h"

namespace {

constexpr std::uint8_t kDefaultForeground = 7;

// What the SGR state of a viewer holds: the colours' low three bits, bold and blink.
struct Pen {
  std::uint8_t foreground = kDefaultForeground;
  std::uint8_t background = 0;
  bool bold = false;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// With iCE colours blink stands for the bright background.
Pen PenFor(const ArtCell& cell, bool iceColours) {
  return {static_cast<std::uint8_t>(cell.foreground & 0x07), static_cast<std::uint8_t>(cell.background & 0x07),
          cell.foreground >= 8, iceColours ? cell.background >= 8 : cell.blink};
}

// Only what changed; bold and blink can only be switched off by a reset, which every viewer
// knows (22 and 25 are not everywhere).
std::string Change(const Pen& from, const Pen& to) {
  // From bold light grey on blue to the same without bold gives "0;44": the reset also clears the
  // blue, so the colours are compared with the defaults and the background is sent again.
  std::string codes;
  Pen base = from;
  if ((from.bold && !to.bold) || (from.blink && !to.blink)) {
    codes = "0";
    base = Pen{};
  }
  const auto add = [&codes](const std::string& code) { codes += (codes.empty() ? "" : ";") + code; };
  if (to.bold && !base.bold) add("1");
  if (to.blink && !base.blink) add("5");
  if (to.foreground != base.foreground) add(std::to_string(30 + SwapRedAndBlue(to.foreground)));
  if (to.background != base.background) add(std::to_string(40 + SwapRedAndBlue(to.background)));
  // The two pens must differ. For equal ones codes would be empty, and "ESC[m" is a reset.
  return "\x1b[" + codes + "m";
}

}  // namespace

bool AnsiCannotHold(std::uint8_t character) {
  return character == '\b' || character == '\t' || character == '\n' || character == '\r' ||
         character == sauce::kEndOfFile || character == 0x1B;
}

std::vector<std::uint8_t> WriteAnsi(const ArtPicture& picture, std::string_view title, const SauceCredits& credits) {
  const bool iceColours = UsesBrightBackgrounds(picture);
  // Puts the viewer in the state that a default Pen stands for, whatever was set before.
  std::string text = "\x1b[0m";
  Pen pen;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const ArtCell& cell = picture.At(column, row);
      const Pen wanted = PenFor(cell, iceColours);
      if (wanted != pen) text += Change(pen, wanted);
      pen = wanted;
      // The blank keeps the row at 80 characters; no line ends are written, so a dropped one would
      // shift everything after it.
      text += static_cast<char>(AnsiCannotHold(cell.character) ? ' ' : cell.character);
    }
  }
  text += "\x1b[0m";
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  Sauce record = PictureSauce(title, credits, sauce::kCharacter, sauce::kAnsi, iceColours);
  // ReadAnsi takes its wrap width from this field.
  record.info1 = kArtColumns;
  record.info2 = kArtRows;
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size(), credits.comments);
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}
