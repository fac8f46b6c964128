/*
 * Builds the whole picture as one string, row by row, writing colours and character-set switches
 * only where a cell differs from the one before it. The short overload takes its settings from the
 * environment and the locale and hands them to the long one, which gets colours and glyphs from
 * ReadTerminalAbilities. Both states start afresh in each row.
 */
#include "terminal_backend/terminal_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "terminal_backend/terminal_abilities.h"

namespace {

struct Style {
  std::uint8_t foreground;
  std::uint8_t background;
  bool blink;
  friend bool operator==(const Style&, const Style&) = default;
};

}  // namespace

std::string TerminalPicture(std::span<const PictureCell> cells, int columns) {
  return TerminalPicture(cells, columns, std::getenv("TERM"), std::getenv("COLORTERM"), LocaleIsUtf8());
}

std::string TerminalPicture(std::span<const PictureCell> cells, int columns, const char* term, const char* colourTerm,
                            bool utf8Locale) {
  TerminalAbilities abilities = ReadTerminalAbilities(term, colourTerm, utf8Locale);
  // A terminal that cannot show dialogs can still show text; without its entry, lines in ASCII.
  if (!abilities.refusal.empty() && !utf8Locale) abilities.glyphs = TerminalGlyphs::Ascii({});
  const TerminalGlyphs& glyphs = abilities.glyphs;
  std::string text = glyphs.Setup();
  // Must be above zero: with 0 the row loop would never end for a non-empty span.
  const auto width = static_cast<std::size_t>(columns);
  for (std::size_t row = 0; row * width < cells.size(); ++row) {
    std::optional<Style> style;
    bool alternate = false;
    // The last row may be short: 200 cells at 80 columns give rows of 80, 80 and 40.
    for (const PictureCell& cell : cells.subspan(row * width, std::min(width, cells.size() - row * width))) {
      const Style wanted{cell.foreground, cell.background, cell.blink};
      // An empty style differs from every wanted one, so a row's first cell sends its colours
      // after the reset.
      if (style != wanted && abilities.hasColours) {
        text += CellSgr(cell.foreground, cell.background, cell.blink, abilities.colours);
      }
      style = wanted;
      if (glyphs.Alternate(cell.character) != alternate) {
        alternate = !alternate;
        text += alternate ? glyphs.AlternateOn() : glyphs.AlternateOff();
      }
      text += glyphs.Bytes(cell.character);
    }
    if (alternate) text += glyphs.AlternateOff();
    // Reset before the line end, so that a scrolling terminal does not fill the new row in colour.
    text += abilities.hasColours ? "\x1b[0m\n" : "\n";
  }
  return text;
}
