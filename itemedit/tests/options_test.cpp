#include "options.h"

#include <gtest/gtest.h>

#include "decimal.h"

namespace {

using Kind = OptionAction::Kind;

struct Case {
  std::vector<std::string_view> arguments;
  bool help;
  std::vector<std::pair<Kind, std::int16_t>> actions;
};

class ParseOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseOptionsTest, GivesTheActionsInOrder) {
  const Case& c = GetParam();
  const ItemEditorOptions options = ParseOptions(c.arguments);
  EXPECT_EQ(options.help, c.help);
  std::vector<std::pair<Kind, std::int16_t>> actions;
  for (const OptionAction& action : options.actions) actions.emplace_back(action.kind, action.value);
  EXPECT_EQ(actions, c.actions);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptionsTest,
    ::testing::Values(
        Case{{}, false, {}},
        Case{{"-help"}, true, {}}, Case{{"-H"}, true, {}}, Case{{"-?"}, true, {}}, Case{{"-HeLp"}, true, {}},
        // Help ends the examination: what came before is dropped, what follows never looked at.
        Case{{"-capture", "-help"}, true, {}}, Case{{"-help", "-capture", "-X", "3"}, true, {}},
        Case{{"-c"}, false, {{Kind::kCapture, 0}}}, Case{{"-CAPTURE"}, false, {{Kind::kCapture, 0}}},
        Case{{"-capture", "-Capture"}, false, {{Kind::kCapture, 0}, {Kind::kCapture, 0}}},
        Case{{"-X", "10", "-Y", "5"}, false, {{Kind::kMouseColumn, 10}, {Kind::kMouseRow, 5}}},
        Case{{"-mouseX", "7", "-mX", "8", "-mouseY", "9", "-mY", "-4"}, false,
             {{Kind::kMouseColumn, 7}, {Kind::kMouseColumn, 8}, {Kind::kMouseRow, 9}, {Kind::kMouseRow, -4}}},
        // The value is the next argument, whatever it looks like.
        Case{{"-mouseX", "-capture"}, false, {{Kind::kMouseColumn, 0}}},
        Case{{"-X", "-help"}, false, {{Kind::kMouseColumn, 0}}},
        // Pointer options are case-sensitive; other arguments are ignored.
        Case{{"-x", "10", "-MOUSEY", "3", "file", "-"}, false, {}},
        // A value option without its value.
        Case{{"-c", "-Y"}, false, {{Kind::kCapture, 0}}},
        // Values: white space, sign, digits up to the first other character; low 16 bits.
        Case{{"-X", "  +12abc", "-Y", "x5"}, false, {{Kind::kMouseColumn, 12}, {Kind::kMouseRow, 0}}},
        Case{{"-X", "65546", "-Y", "98304"}, false, {{Kind::kMouseColumn, 10}, {Kind::kMouseRow, -32768}}}));

TEST(HelpText, Is206CharactersInFourTabbedLines) {
  EXPECT_EQ(kHelpText.size(), 206u);
  EXPECT_EQ(kHelpText.substr(0, 12), "\n\nOptions:\n\n");
  EXPECT_EQ(std::count(kHelpText.begin(), kHelpText.end(), '\t'), 4);
  EXPECT_EQ(kHelpText.substr(kHelpText.size() - 40), "\t-help      -- display this information\n");
}

TEST(ParseDecimal, ReadsLikeTheCLibraryAndKeepsTheLow32Bits) {
  const std::vector<std::pair<std::string_view, std::int32_t>> cases = {
      {"", 0},          {"0", 0},           {"000123", 123},          {" \t\n42", 42},
      {"-17x", -17},    {"+", 0},           {"--5", 0},               {"12 34", 12},
      {"999999999", 999'999'999},           {"2147483648", -2147483647 - 1},
      {"4294967297", 1}, {"-4294967295", 1}, {"99999999999999999999", static_cast<std::int32_t>(1661992959)},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimal(text), value) << '"' << text << '"';
}

}  // namespace
