// What the terminal types of this machine's terminfo, COLORTERM and the locale make of the output.
#include "terminal_backend/terminal_abilities.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "terminal_backend/terminfo_padding.h"

namespace {

// One row of the table: the three inputs of ReadTerminalAbilities, then what it must return for
// them. In a row with a refusal the fields after it are not compared, because the test returns
// first.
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
  // 0xC9 is the double top left corner in code page 437, so this one byte shows which way of
  // drawing was picked: U+2554 in a UTF-8 locale, "l" through the alternate set, or "+" in plain
  // ASCII.
  EXPECT_EQ(abilities.glyphs.Bytes(0xC9), c.doubleCorner);
  // An "l" is a corner only while the alternate set is switched on; otherwise the letter itself
  // would appear, so the flag is checked along with the bytes.
  EXPECT_EQ(abilities.glyphs.Alternate(0xC9), c.alternateSet);
}

// COLORTERM raises xterm-256color from kAnsi to kTrueColour for "truecolor" and "24bit", while
// "yes" changes nothing and linux keeps eight colours even with "truecolor". Each row's name
// becomes part of a test name, so it must be unique and hold only letters, digits or underscores.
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

TEST(TerminfoPadding, IsLeftOutOfWhatIsSent) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b(0$<2>", "\x1b(0"},
      {"\x1b(B$<4>", "\x1b(B"},
      {"$<5*>a$<20/>b$<2.5*/>c$<.5>", "abc"},
      {"\x1b[H$<10>\x1b[J", "\x1b[H\x1b[J"},
      // Not padding: kept as it stands.
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"$<3", "$<3"},
      {"$5", "$5"},
      {"a$<2*x>", "a$<2*x>"},
      {"", ""},
  };
  for (const auto& [capability, sent] : cases) EXPECT_EQ(WithoutTerminfoPadding(capability), sent) << capability;
}

// Entries whose line-drawing switches carry padding: the serial consoles' vt220, and entries of
// ncurses-term (the padding shows as "$<2>" text where it is written).
class PaddedTerminfoEntry : public testing::TestWithParam<const char*> {};

TEST_P(PaddedTerminfoEntry, DrawsItsLinesWithoutPaddingText) {
  // The false locale flag makes the lines go through the alternate set, whose switching strings
  // are the ones that carry padding.
  const TerminalAbilities abilities = ReadTerminalAbilities(GetParam(), nullptr, false);
  ASSERT_EQ(abilities.refusal, "");
  // An entry missing from the machine fails here, since an unknown type in the C locale draws in
  // ASCII. Without this check and the next, empty strings would pass the search below.
  ASSERT_TRUE(abilities.glyphs.Alternate(0xC9)) << "no terminfo entry with an alternate set for " << GetParam();
  ASSERT_FALSE(abilities.glyphs.AlternateOn().empty());
  for (const std::string& sent :
       {abilities.glyphs.AlternateOn(), abilities.glyphs.AlternateOff(), abilities.glyphs.Setup()}) {
    EXPECT_EQ(sent.find("$<"), std::string::npos) << sent;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminfo, PaddedTerminfoEntry,
                         testing::Values("vt220", "vt220-w", "vt200", "vt320nam", "vt420", "vt510", "vt520", "vt525",
                                         "dec-vt220", "crt-vt220", "wsvt25", "crt", "ncr260vt300wpp", "ncrvt100an",
                                         "netbsd6", "nwp517", "ti916", "uniterm", "wy99fgt", "x68k"),
                         [](const auto& test) {
                           std::string name = test.param;
                           // GoogleTest refuses a hyphen in a parameter name, so "vt220-w" is
                           // listed as "vt220_w".
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
