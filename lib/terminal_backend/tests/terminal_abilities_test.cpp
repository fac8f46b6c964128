// What the terminal types of this machine's terminfo, COLORTERM and the locale make of the output.
#include "terminal_backend/terminal_abilities.h"

#include <gtest/gtest.h>

namespace {

struct AbilityCase {
  const char* name;
  const char* term;
  const char* colourTerm;
  bool utf8Locale;
  const char* refusal;  // "" when the dialogs can be shown
  ColourMode colours;
  const char* doubleCorner;  // how the top left corner of a double frame is written
  bool alternateSet;
};

class TerminalAbilitiesOf : public testing::TestWithParam<AbilityCase> {};

TEST_P(TerminalAbilitiesOf, TheTerminal) {
  const AbilityCase& c = GetParam();
  const TerminalAbilities abilities = ReadTerminalAbilities(c.term, c.colourTerm, c.utf8Locale);
  EXPECT_EQ(abilities.refusal, c.refusal);
  if (*c.refusal != '\0') return;
  EXPECT_EQ(abilities.colours, c.colours);
  EXPECT_EQ(abilities.glyphs.Bytes(0xC9), c.doubleCorner);
  EXPECT_EQ(abilities.glyphs.Alternate(0xC9), c.alternateSet);
}

const AbilityCase kAbilityCases[] = {
    {"Dumb", "dumb", nullptr, true, "this terminal cannot show the dialogs (TERM=dumb)", ColourMode::kAnsi, "", false},
    {"Unset", nullptr, "truecolor", true, "this terminal cannot show the dialogs (TERM is not set)", ColourMode::kAnsi,
     "", false},
    {"Empty", "", nullptr, true, "this terminal cannot show the dialogs (TERM is not set)", ColourMode::kAnsi, "",
     false},
    {"Xterm256", "xterm-256color", nullptr, true, "", ColourMode::kAnsi, "\u2554", false},
    {"Xterm256TrueColour", "xterm-256color", "truecolor", true, "", ColourMode::kTrueColour, "\u2554", false},
    {"Xterm256In24Bit", "xterm-256color", "24bit", true, "", ColourMode::kTrueColour, "\u2554", false},
    {"OtherColorTermValue", "xterm-256color", "yes", true, "", ColourMode::kAnsi, "\u2554", false},
    {"EightColourXterm", "xterm", nullptr, true, "", ColourMode::kEightColours, "\u2554", false},
    {"LinuxConsoleNeverTrueColour", "linux", "truecolor", true, "", ColourMode::kEightColours, "\u2554", false},
    {"LinuxConsoleInTheCLocale", "linux", nullptr, false, "", ColourMode::kEightColours, "l", true},
    {"XtermInTheCLocale", "xterm-256color", nullptr, false, "", ColourMode::kAnsi, "l", true},
    {"UnknownTerminalIsXtermLike", "no-such-terminal", nullptr, true, "", ColourMode::kAnsi, "\u2554", false},
    {"UnknownTerminalInTheCLocaleDrawsAscii", "no-such-terminal", nullptr, false, "", ColourMode::kAnsi, "+", false},
};

INSTANTIATE_TEST_SUITE_P(Terminfo, TerminalAbilitiesOf, testing::ValuesIn(kAbilityCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
