#pragma once
// A picture of PC text cells as plain terminal output, for a program that writes it to its
// standard output rather than drawing a screen: the colours as SGR, the characters as the
// programs show them on that terminal, and the colours reset at the end of each row; on a
// terminal without colours (dumb) the characters alone.

#include <cstdint>
#include <span>
#include <string>

struct PictureCell {
  std::uint8_t character = ' ';  // code page 437
  std::uint8_t foreground = 7;   // 0-15
  std::uint8_t background = 0;   // 0-15: bright ones where the terminal has them, else 0-7
  bool blink = false;
};

// For the terminal that TERM, COLORTERM and the locale name; `columns` cells to a row.
std::string TerminalPicture(std::span<const PictureCell> cells, int columns);

// term and colourTerm as those variables (nullptr when unset); utf8Locale: whether the locale's
// character set is UTF-8, else the characters are ASCII and the terminal's line characters.
std::string TerminalPicture(std::span<const PictureCell> cells, int columns, const char* term, const char* colourTerm,
                            bool utf8Locale);
