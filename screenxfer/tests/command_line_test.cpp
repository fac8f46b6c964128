/*
 * Checks how ParseCommandLine turns an argument list into a CommandLine, comparing the whole
 * result so that a setting changed by accident fails as well. Each row of the two tables starts
 * from a default CommandLine, which Files and With alter, so a row spells out just the settings it
 * expects to differ. Each table has a suite of its own, because the suites answer differently when
 * the parser asks whether a file name exists. That answer decides if an unrecognised argument with
 * a leading minus sign is a file or an unknown option.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Shown when a case fails.
std::ostream& operator<<(std::ostream& out, const CommandLine& l) {
  out << "{help " << l.helpRequested << ", source " << l.sourceFile.value_or("<none>") << " #" << l.sourceEntry
      << ", destination " << l.destinationFile.value_or("<none>") << " #" << l.destinationEntry << ", capture "
      << l.capture << ", append " << l.appendAllowed << ", pointer";
  // Moves print in the order they are stored, since that order is part of what is compared: a row
  // move to 7 followed by a column move to 3 reads " y7 x3".
  for (const PointerMove& m : l.pointerMoves) out << (m.axis == PointerMove::Axis::kColumn ? " x" : " y") << m.cell;
  return out << ", version " << l.versionRequested << ", unknown " << l.unknownOption.value_or("<none>") << "}";
}

namespace {

using Axis = PointerMove::Axis;

struct ParseCase {
  const char* what;
  // The views own nothing. That works here because the rows are filled from string literals, which
  // live as long as the program.
  std::vector<std::string_view> arguments;
  CommandLine expected;
};

// GoogleTest prints the parameter of a failing case through this operator, so the message carries
// the row's description.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.what; }

// Passing std::nullopt leaves that name absent, which is not equal to an empty string.
CommandLine Files(std::optional<std::string> source, std::optional<std::string> destination) {
  CommandLine line;
  line.sourceFile = std::move(source);
  line.destinationFile = std::move(destination);
  return line;
}

// Works on its own copy and returns it, so a setting can be changed inside a table row's
// initialiser. The change receives that copy by reference; a lambda taking its argument by value
// would have no effect.
CommandLine With(CommandLine line, auto change) {
  change(line);
  return line;
}

// Options and plain arguments fill the same two names, so order matters. In {"a.dat", "b.dat",
// "-dF", "c.dat"} b.dat becomes the destination and is then replaced; with "-destFile", "c.dat" in
// front, the destination is already taken and b.dat is dropped. Entry numbers keep 16 bits: 65537
// is 65536 + 1 and leaves 1, while -4 stays -4. An option whose value is missing at the end
// changes nothing and is not reported as unknown.
const std::vector<ParseCase> kParseCases = {
    {"nothing given", {}, CommandLine{}},
    {"all four values",
     {"src.dat", "dst.dat", "-srceEntry", "3", "-destEntry", "0"},
     With(Files("src.dat", "dst.dat"), [](CommandLine& l) { l.sourceEntry = 3, l.destinationEntry = 0; })},
    {"two plain arguments", {"src.dat", "dst.dat"}, Files("src.dat", "dst.dat")},
    {"a third plain argument is ignored", {"a.dat", "b.dat", "c.dat"}, Files("a.dat", "b.dat")},
    {"destFile first takes the destination", {"-destFile", "c.dat", "a.dat", "b.dat"}, Files("a.dat", "c.dat")},
    {"destFile last replaces the destination", {"a.dat", "b.dat", "-dF", "c.dat"}, Files("a.dat", "c.dat")},
    {"destEntry 0 with noAppend",
     {"-destEntry", "0", "-noAppend"},
     With(CommandLine{}, [](CommandLine& l) { l.destinationEntry = 0, l.appendAllowed = false; })},
    {"short forms",
     {"-sE", "2", "-dE", "5", "-nA", "-c"},
     With(
         CommandLine{},
         [](CommandLine& l) { l.sourceEntry = 2, l.destinationEntry = 5, l.appendAllowed = false, l.capture = true; })},
    {"a value is taken whatever it looks like",
     {"-mouseX", "-capture"},
     With(CommandLine{}, [](CommandLine& l) { l.pointerMoves = {{Axis::kColumn, 0}}; })},
    {"pointer moves keep their order",
     {"-mY", "7", "-X", "3", "-mouseY", "9"},
     With(CommandLine{},
          [](CommandLine& l) { l.pointerMoves = {{Axis::kRow, 7}, {Axis::kColumn, 3}, {Axis::kRow, 9}}; })},
    {"value 65537 keeps the low 16 bits",
     {"-sE", "65537"},
     With(CommandLine{}, [](CommandLine& l) { l.sourceEntry = 1; })},
    {"value 3abc reads 3", {"-sE", "3abc"}, With(CommandLine{}, [](CommandLine& l) { l.sourceEntry = 3; })},
    {"value abc reads 0", {"-sE", "abc"}, With(CommandLine{}, [](CommandLine& l) { l.sourceEntry = 0; })},
    {"a negative destination entry",
     {"-dE", "-4"},
     With(CommandLine{}, [](CommandLine& l) { l.destinationEntry = -4; })},
    {"help, any case", {"-HeLp", "a.dat"}, With(CommandLine{}, [](CommandLine& l) { l.helpRequested = true; })},
    {"-H", {"-H"}, With(CommandLine{}, [](CommandLine& l) { l.helpRequested = true; })},
    {"-?", {"-?"}, With(CommandLine{}, [](CommandLine& l) { l.helpRequested = true; })},
    {"options before help have taken effect, those after have not",
     {"-mouseX", "5", "-c", "-help", "-mouseY", "3", "a.dat"},
     With(CommandLine{},
          [](CommandLine& l) { l.helpRequested = true, l.capture = true, l.pointerMoves = {{Axis::kColumn, 5}}; })},
    {"capture, any case", {"-Capture"}, With(CommandLine{}, [](CommandLine& l) { l.capture = true; })},
    {"-C", {"-C"}, With(CommandLine{}, [](CommandLine& l) { l.capture = true; })},
    {"-x is a plain argument (case-sensitive)", {"-x"}, Files("-x", std::nullopt)},
    {"-mousex and -de are plain arguments", {"-mousex", "-de", "3"}, Files("-mousex", "-de")},
    {"-NOAPPEND is a plain argument", {"-NOAPPEND"}, Files("-NOAPPEND", std::nullopt)},
    {"-helpme is a plain argument", {"-helpme"}, Files("-helpme", std::nullopt)},
    {"a missing trailing entry value leaves the option out", {"a.dat", "-dE"}, Files("a.dat", std::nullopt)},
    {"a missing trailing file value leaves the option out", {"a.dat", "-destFile"}, Files("a.dat", std::nullopt)},
    {"a missing trailing pointer value leaves the option out", {"-mouseY"}, CommandLine{}},
};

// With every name taken by a file, a minus sign makes no argument an option.
bool EveryNameExists(std::string_view) { return true; }

// The parameter is a whole table row. The class adds nothing else, but its name ties the test body
// to the table instantiated for it.
class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, ReadsTheSettings) {
  EXPECT_EQ(ParseCommandLine(GetParam().arguments, EveryNameExists), GetParam().expected);
}

// Cases are numbered by their position in the table, so a row inserted in the middle shifts the
// numbers of those after it. Append rows if a test filter relies on the numbers.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, ::testing::ValuesIn(kParseCases));

// Capturing the parameter by reference is enough, because With calls the lambda before this
// function returns.
CommandLine Unknown(std::string option) {
  return With(CommandLine{}, [&](CommandLine& l) { l.unknownOption = option; });
}

// Only "-odd.dat" exists here.
bool OnlyOddExists(std::string_view name) { return name == "-odd.dat"; }

// Here the parser stops at the first unknown option and keeps what it has read so far: in
// {"a.dat", "-destfile", "b.dat"} the source is a.dat, but b.dat never becomes the destination. A
// value is consumed before any such check, so "--" after "-destFile" is the file name and does not
// end the options; "-bogus" behind it is still reported.
const std::vector<ParseCase> kHabitCases = {
    {"a mistyped option",
     {"a.dat", "-destfile", "b.dat"},
     With(Files("a.dat", std::nullopt), [](CommandLine& l) { l.unknownOption = "-destfile"; })},
    {"an unknown option ends the reading", {"-bogus", "-help"}, Unknown("-bogus")},
    {"help ends the reading before an unknown option",
     {"-help", "-bogus"},
     With(CommandLine{}, [](CommandLine& l) { l.helpRequested = true; })},
    {"an existing file named with a minus sign", {"-odd.dat", "b.dat"}, Files("-odd.dat", "b.dat")},
    {"a value is never an option",
     {"-destFile", "-new.dat", "-mouseX", "-7"},
     With(CommandLine{},
          [](CommandLine& l) { l.destinationFile = "-new.dat", l.pointerMoves = {{Axis::kColumn, -7}}; })},
    {"--help",
     {"-c", "--help", "-bogus"},
     With(CommandLine{}, [](CommandLine& l) { l.helpRequested = true, l.capture = true; })},
    {"--version",
     {"a.dat", "--version", "-help"},
     With(Files("a.dat", std::nullopt), [](CommandLine& l) { l.versionRequested = true; })},
    {"the long forms are exact", {"--HELP"}, Unknown("--HELP")},
    {"a minus sign alone", {"-"}, Unknown("-")},
    {"after -- every argument is a file",
     {"-c", "--", "-help", "-bogus"},
     With(Files("-help", "-bogus"), [](CommandLine& l) { l.capture = true; })},
    {"-- after the source", {"a.dat", "--", "--version"}, Files("a.dat", "--version")},
    {"-- as an option's value",
     {"-destFile", "--", "-bogus"},
     With(Files(std::nullopt, "--"), [](CommandLine& l) { l.unknownOption = "-bogus"; })},
};

class CommandLineHabitTest : public ::testing::TestWithParam<ParseCase> {};

// The same comparison as in the other suite, but with a predicate that knows one name, so a
// leading minus sign now matters.
TEST_P(CommandLineHabitTest, ReadsTheSettings) {
  EXPECT_EQ(ParseCommandLine(GetParam().arguments, OnlyOddExists), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineHabitTest, ::testing::ValuesIn(kHabitCases));

}  // namespace
