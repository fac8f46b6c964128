// A picture written as terminal text, for terminals of each kind.
#include "terminal_backend/terminal_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kBlock = 0xDB;
constexpr std::uint8_t kLine = 0xC4;

// Two rows of two: a bright background, a blinking cell, a block and a line.
std::vector<PictureCell> Cells() { return {{'A', 15, 9}, {kBlock, 4, 0, true}, {kLine, 7, 0}, {kLine, 7, 0}}; }

TEST(TerminalPicture, ColoursCharactersAndRowEndsForEachTerminal) {
  const struct {
    const char* what;
    const char* term;
    const char* colourTerm;
    bool utf8;
    std::string text;
  } cases[] = {
      {"16 colours and UTF-8", "xterm-256color", nullptr, true,
       "\x1b[0;97;104mA\x1b[0;31;40;5m\u2588\x1b[0m\n\x1b[0;37;40m\u2500\u2500\x1b[0m\n"},
      {"8 colours: bold, no bright background", "screen", nullptr, true,
       "\x1b[0;37;1;44mA\x1b[0;31;40;5m\u2588\x1b[0m\n\x1b[0;37;40m\u2500\u2500\x1b[0m\n"},
      {"24-bit colours", "xterm-256color", "truecolor", true,
       "\x1b[0;38;2;255;255;255;48;2;85;85;255mA\x1b[0;38;2;170;0;0;48;2;0;0;0;5m\u2588\x1b[0m\n"
       "\x1b[0;38;2;170;170;170;48;2;0;0;0m\u2500\u2500\x1b[0m\n"},
      // xterm's entry: 8 colours, no block in its line set.
      {"the C locale: ASCII and the terminal's line set", "xterm", nullptr, false,
       "\x1b(B\x1b[0;37;1;44mA\x1b[0;31;40;5m#\x1b[0m\n\x1b[0;37;40m\x1b(0qq\x1b(B\x1b[0m\n"},
      {"no TERM: ASCII alone", nullptr, nullptr, false,
       "\x1b[0;97;104mA\x1b[0;31;40;5m#\x1b[0m\n\x1b[0;37;40m--\x1b[0m\n"},
      {"dumb: the characters alone", "dumb", "truecolor", true, "A\u2588\n\u2500\u2500\n"},
      {"a terminal without colours: the characters alone", "vt220", nullptr, true, "A\u2588\n\u2500\u2500\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TerminalPicture(Cells(), 2, c.term, c.colourTerm, c.utf8), c.text);
  }
}

}  // namespace
