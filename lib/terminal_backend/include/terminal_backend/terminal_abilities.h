#pragma once
// What a terminal can show, as its terminfo entry, COLORTERM and the user's locale tell.

#include <string>

#include "terminal_output/terminal_colours.h"
#include "terminal_output/terminal_glyphs.h"

struct TerminalAbilities {
  // Why the terminal cannot show the dialogs (no cursor addressing); empty when it can.
  std::string refusal;
  ColourMode colours = ColourMode::kAnsi;
  // False for a terminal whose entry names fewer than 8 colours (none, as dumb's): text alone.
  bool hasColours = true;
  TerminalGlyphs glyphs = TerminalGlyphs::Utf8();
};

// term: TERM, nullptr when unset; colourTerm: COLORTERM, nullptr when unset; utf8Locale: whether
// the locale's character set is UTF-8. A terminal type that terminfo does not know is taken for
// an xterm-like one with 16 colours and no alternate character set.
TerminalAbilities ReadTerminalAbilities(const char* term, const char* colourTerm, bool utf8Locale);

// Whether the character set of the user's locale (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleIsUtf8();
