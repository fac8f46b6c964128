/*
 * Checks how ParseOptions turns a command line into form actions, a help or version request, an
 * unknown option, or a table command with its usage errors. Three parameterised suites each run
 * one test body over a list of command lines with the expected result. ParseOptions also takes a
 * function that says whether a name exists, and this decides whether an unrecognised argument with
 * a minus sign is passed over as a file or reported as unknown. Two suites therefore let every
 * name exist, and the one for unknown options lets a single name exist. A last test pins the
 * layout of the help text.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Kind = OptionAction::Kind;

// The actions are listed in the order in which they must come out. Capture carries no value of its
// own and is expected with 0.
struct Case {
  std::vector<std::string_view> arguments;
  bool help;
  std::vector<std::pair<Kind, std::int16_t>> actions;
};

// With every name taken by a file, a minus sign makes no argument an option.
bool EveryNameExists(std::string_view) { return true; }

class ParseOptionsTest : public ::testing::TestWithParam<Case> {};

// The actions are copied into pairs so that kind, value and order are compared in one step and a
// mismatch is printed as a whole list.
TEST_P(ParseOptionsTest, GivesTheActionsInOrder) {
  const Case& c = GetParam();
  const ItemEditorOptions options = ParseOptions(c.arguments, EveryNameExists);
  EXPECT_FALSE(options.unknownOption);
  EXPECT_EQ(options.help, c.help);
  std::vector<std::pair<Kind, std::int16_t>> actions;
  actions.reserve(options.actions.size());
  for (const OptionAction& action : options.actions) actions.emplace_back(action.kind, action.value);
  EXPECT_EQ(actions, c.actions);
}

// The words for help and capture match in any mix of cases, while -x and -MOUSEY are not the
// pointer options and produce nothing. A pointer option uses up the next argument even if that is
// an option itself, so "-X -help" sets column 0 and asks for no help. Values keep their low 16
// bits as a signed number: 65546 - 65536 = 10, and 98304 - 65536 = 32768, which reads as -32768.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptionsTest,
    ::testing::Values(
        Case{{}, false, {}}, Case{{"-help"}, true, {}}, Case{{"-H"}, true, {}}, Case{{"-?"}, true, {}},
        Case{{"-HeLp"}, true, {}},
        // Help ends the examination: what came before is dropped, what follows never looked at.
        Case{{"-capture", "-help"}, true, {}}, Case{{"-help", "-capture", "-X", "3"}, true, {}},
        Case{{"-c"}, false, {{Kind::kCapture, 0}}}, Case{{"-CAPTURE"}, false, {{Kind::kCapture, 0}}},
        Case{{"-capture", "-Capture"}, false, {{Kind::kCapture, 0}, {Kind::kCapture, 0}}},
        Case{{"-X", "10", "-Y", "5"}, false, {{Kind::kMouseColumn, 10}, {Kind::kMouseRow, 5}}},
        Case{{"-mouseX", "7", "-mX", "8", "-mouseY", "9", "-mY", "-4"},
             false,
             {{Kind::kMouseColumn, 7}, {Kind::kMouseColumn, 8}, {Kind::kMouseRow, 9}, {Kind::kMouseRow, -4}}},
        // The value is the next argument, whatever it looks like.
        Case{{"-mouseX", "-capture"}, false, {{Kind::kMouseColumn, 0}}},
        Case{{"-X", "-help"}, false, {{Kind::kMouseColumn, 0}}},
        // Pointer options are case-sensitive; other arguments are ignored.
        Case{{"-x", "10", "-MOUSEY", "3", "file", "-"}, false, {}},
        // A value option without its value.
        Case{{"-c", "-Y"}, false, {{Kind::kCapture, 0}}},
        // Nothing after "--" is an option.
        Case{{"-c", "--", "-X", "3", "-help"}, false, {{Kind::kCapture, 0}}},
        // Values: white space, sign, digits up to the first other character; low 16 bits.
        Case{{"-X", "  +12abc", "-Y", "x5"}, false, {{Kind::kMouseColumn, 12}, {Kind::kMouseRow, 0}}},
        Case{{"-X", "65546", "-Y", "98304"}, false, {{Kind::kMouseColumn, 10}, {Kind::kMouseRow, -32768}}}));

// An empty unknownOption means that none may be reported; otherwise it holds the argument exactly
// as typed.
struct HabitCase {
  std::vector<std::string_view> arguments;
  bool help;
  bool version;
  std::optional<std::string> unknownOption;
};

class OptionHabitTest : public ::testing::TestWithParam<HabitCase> {};

// Only "-odd" exists here.
TEST_P(OptionHabitTest, EndsTheReadingWhereTheyStand) {
  const HabitCase& c = GetParam();
  // Because -odd counts as an existing file, it is passed over; other unrecognised arguments with
  // a minus sign are reported.
  const ItemEditorOptions options = ParseOptions(c.arguments, [](std::string_view name) { return name == "-odd"; });
  EXPECT_EQ(options.help, c.help);
  EXPECT_EQ(options.version, c.version);
  EXPECT_EQ(options.unknownOption, c.unknownOption);
  // Holds for the whole list: the -c or -X that comes before help, version or an unknown option
  // must be dropped, not carried out.
  EXPECT_TRUE(options.actions.empty());
}

// The first argument that ends the reading decides: --version before -help gives the version
// alone, and -bogus after --help is not reported. The -x that the suite above passes over is
// unknown here, as no such file exists. --version is matched in lower case only, a lone "-" is
// looked up like a name, and after "--" nothing is examined.
INSTANTIATE_TEST_SUITE_P(CommandLines, OptionHabitTest,
                         ::testing::Values(HabitCase{{"-c", "--help", "-bogus"}, true, false, std::nullopt},
                                           HabitCase{{"-X", "3", "--version", "-help"}, false, true, std::nullopt},
                                           HabitCase{{"-c", "-x", "10", "-help"}, false, false, "-x"},
                                           HabitCase{{"-odd", "--Version"}, false, false, "--Version"},
                                           HabitCase{{"file", "-"}, false, false, "-"},
                                           HabitCase{{"--", "-bogus", "--version"}, false, false, std::nullopt}));

// An empty kind means that no table command may result, which goes with a usage error in the list
// below. The last three fields have defaults, so a row names them only when it tests them, and
// since they are given by position a row that sets itemFile must spell out plain and force first.
struct TableCase {
  std::vector<std::string_view> arguments;
  std::optional<TableCommand::Kind> kind;
  std::string file;
  bool json;
  std::optional<std::string> usageError;
  bool plain = false;
  bool force = false;
  std::string itemFile = "items.dat";
};

// Describes a case by its command line alone, which is enough to find its row.
void PrintTo(const TableCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.arguments); }

class TableOptionTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableOptionTest, GivesTheCommandAndItsFile) {
  const TableCase& c = GetParam();
  const ItemEditorOptions options = ParseOptions(c.arguments, EveryNameExists);
  EXPECT_EQ(options.usageError, c.usageError);
  // Has to be an ASSERT: the lines after it read through options.table. Where no command is
  // expected, the test is done once the usage error and the missing command have been checked.
  ASSERT_EQ(options.table.has_value(), c.kind.has_value());
  if (!c.kind) return;
  EXPECT_EQ(options.table->kind, *c.kind);
  EXPECT_EQ(options.table->file, c.file);
  EXPECT_EQ(options.table->json, c.json);
  EXPECT_EQ(options.table->plain, c.plain);
  EXPECT_EQ(options.table->force, c.force);
  EXPECT_EQ(options.table->itemFile, c.itemFile);
}

using Table = TableCommand::Kind;
// -json by itself means an export to standard output, written "-", which is why "-json -text"
// counts as two commands. Its position does not matter, yet a second -export is still refused.
// -import and -file take the next argument whatever it looks like, so "-help" and "-export" become
// file names there. -text may stand without a file and then reads items.dat; the name it is given
// goes into file, and itemFile keeps its default.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, TableOptionTest,
    ::testing::Values(
        TableCase{{"-export", "out.csv"}, Table::kExport, "out.csv", false, std::nullopt},
        TableCase{{"-export", "-"}, Table::kExport, "-", false, std::nullopt},
        TableCase{{"-json"}, Table::kExport, "-", true, std::nullopt},
        TableCase{{"-json", "-export", "a.json"}, Table::kExport, "a.json", true, std::nullopt},
        TableCase{{"-export", "a.json", "-json"}, Table::kExport, "a.json", true, std::nullopt},
        TableCase{{"-import", "-help"}, Table::kImport, "-help", false, std::nullopt},
        TableCase{{"-text"}, Table::kText, "items.dat", false, std::nullopt},
        TableCase{{"-text", "/tmp/old items.dat"}, Table::kText, "/tmp/old items.dat", false, std::nullopt},
        TableCase{{"-export"}, std::nullopt, "", false, "-export needs a file"},
        TableCase{
            {"-import", "a.csv", "-export", "b.csv"}, std::nullopt, "", false, "use one of -export, -import and -text"},
        TableCase{{"-json", "-text"}, std::nullopt, "", false, "use one of -export, -import and -text"},
        TableCase{{"-export", "a.json", "-json", "-export", "b.json"},
                  std::nullopt,
                  "",
                  false,
                  "use one of -export, -import and -text"},
        // -plain and -force go with the command they change, wherever they stand.
        TableCase{{"-plain", "-export", "a.csv"}, Table::kExport, "a.csv", false, std::nullopt, true},
        TableCase{{"-import", "a.csv", "-force"}, Table::kImport, "a.csv", false, std::nullopt, false, true},
        TableCase{{"-plain"}, std::nullopt, "", false, "-plain goes with a CSV -export"},
        TableCase{{"-json", "-plain"}, std::nullopt, "", false, "-plain goes with a CSV -export"},
        TableCase{{"-import", "a.csv", "-plain"}, std::nullopt, "", false, "-plain goes with a CSV -export"},
        TableCase{{"-force", "-export", "a.csv"}, std::nullopt, "", false, "-force goes with -import"},
        TableCase{{"-force"}, std::nullopt, "", false, "-force goes with -import"},
        // Another item file for the table commands, before or after them; never for the form.
        TableCase{{"-file", "world/items.dat", "-export", "-"},
                  Table::kExport,
                  "-",
                  false,
                  std::nullopt,
                  false,
                  false,
                  "world/items.dat"},
        TableCase{{"-import", "a.csv", "-file", "-export"},
                  Table::kImport,
                  "a.csv",
                  false,
                  std::nullopt,
                  false,
                  false,
                  "-export"},
        TableCase{{"-export", "a.csv", "-file"}, std::nullopt, "", false, "-file needs a file"},
        TableCase{{"-file", "b.dat", "-c"},
                  std::nullopt,
                  "",
                  false,
                  "-file goes with -export or -import (the form edits ./items.dat, -text reads its FILE)"},
        TableCase{{"-text", "a.dat", "-file", "b.dat"},
                  std::nullopt,
                  "",
                  false,
                  "-file goes with -export or -import (the form edits ./items.dat, -text reads its FILE)"}));

// The pieces checked add up to the layout: 12 characters of heading with its blank lines, one tab
// for each option line, and a last line of 40 characters counting its tab and newline. A change of
// wording that keeps the length is caught by the program's own help test, which compares the full
// text.
TEST(HelpText, Is206CharactersInFourTabbedLines) {
  EXPECT_EQ(kHelpText.size(), 206u);
  EXPECT_EQ(kHelpText.substr(0, 12), "\n\nOptions:\n\n");
  EXPECT_EQ(std::count(kHelpText.begin(), kHelpText.end(), '\t'), 4);
  EXPECT_EQ(kHelpText.substr(kHelpText.size() - 40), "\t-help      -- display this information\n");
}

}  // namespace
