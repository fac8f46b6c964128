/*
 * Turns the argument words into one command call and an exit status. RunScreenArt passes them to
 * Run, which separates options from plain words, refuses mistyped options, checks the number of
 * words, converts the entry numbers and then calls the command's function. Errors travel up as
 * exceptions to RunScreenArt, which alone writes them to err and returns 1. RequestedText is a
 * separate question that looks for help or version and writes nothing itself.
 */
#include "screenart_program.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "art_commands.h"
#include "art_options.h"
#include "entry_commands.h"
#include "help_text.h"
#include "program/option_words.h"
#include "program/terminal_safe.h"
#include "program/unknown_option.h"
#include "program/version.h"
#include "text_command.h"

namespace {

constexpr std::string_view kUsageHint = "see 'screenart -help'";

// Carries only the word at fault and has no base class, so the std::exception handler in
// RunScreenArt does not take it; it needs its own handler there.
struct UnknownOption {
  std::string option;
};

// ENTRY (new's N) stands second after the command in each of them.
constexpr std::size_t kEntryPlace = 1;

bool AsksForHelp(std::string_view argument) {
  return IsAnyOfIgnoringCase(argument, {"-help", "--help", "-h"}) || argument == "-?";
}

// Entries are 16-bit numbers; only digits are one.
std::int16_t EntryNumber(std::string_view text, int smallest, std::string_view what = "ENTRY") {
  // Parsed as an int, so that 40000 reaches the range check below instead of failing to fit 16
  // bits.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses "12x". from_chars accepts a minus, so "-0" would pass as 0 where smallest
  // is 0; the test of the first character stops it, and the empty test must come before that
  // character is read.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+' ||
      value < smallest || value > 32767) {
    throw UsageError(std::string(what) + " must be a number from " + std::to_string(smallest) + " to 32767, not \"" +
                     std::string(text) + "\"");
  }
  // Loses nothing: value is at most 32767, and the callers pass 0 or 1 as smallest.
  return static_cast<std::int16_t>(value);
}

// Counts the plain words after the command. Run calls it before it indexes them, so a[1] or a[2]
// is there when it is read.
void Expect(const CommandLine& line, std::string_view command, std::size_t count) {
  if (line.plain.size() != count) {
    throw UsageError(std::string(command) + " takes " + std::to_string(count) +
                     (count == 1 ? " argument" : " arguments"));
  }
}

// "-" stands for standard input or output in the art file's place of export, import and info. Only file
// names can be mistyped options: not an entry number, nor rename's NAME or move's TO.
void RejectUnknownOptions(std::string_view command, const CommandLine& line) {
  const std::vector<std::string>& plain = line.plain;
  const bool streams = command == "export" || command == "import";
  const bool onlyTheFile = command == "rename" || command == "move";
  // Words after "--" lie at or past beforeOptionsEnd and are left alone, whatever they begin with.
  for (std::size_t i = 0; i < line.beforeOptionsEnd; ++i) {
    // An entry of "-1" is passed over here and then refused by EntryNumber, which tells the range
    // it must lie in.
    if (i == kEntryPlace || (onlyTheFile && i > kEntryPlace)) continue;
    if (streams && i > kEntryPlace && plain[i] == "-") continue;
    if (command == "info" && i == 0 && plain[i] == "-") continue;
    if (IsUnknownOption(plain[i], NameExistsInFileSystem)) throw UnknownOption{plain[i]};
  }
}

// A number, "all", or a range such as 3-7.
EntrySelection Entries(std::string_view text) {
  if (text == "all") return {1, 1, true};
  // The search starts at the second character, so "-3" counts as one wrong number and not as a
  // range without a start. "3-7" splits into 3 and 7; "3-" leaves an empty second half, which
  // EntryNumber refuses.
  const std::size_t dash = text.find('-', 1);
  if (dash == std::string_view::npos) {
    const std::int16_t entry = EntryNumber(text, 1);
    return {entry, entry, false};
  }
  const std::int16_t first = EntryNumber(text.substr(0, dash), 1);
  const std::int16_t last = EntryNumber(text.substr(dash + 1), 1);
  // 7-3 is refused, while 5-5 is a range of one entry.
  if (last < first) throw UsageError("the range " + std::string(text) + " ends before it begins");
  return {first, last, false};
}

// Needs at least one argument, since it reads the front one; RunScreenArt checks that first.
void Run(std::span<const std::string_view> arguments, CommandStreams streams) {
  // After "--" even the command is taken as it stands.
  const bool plainCommand = arguments.front() == kOptionsEnd;
  // Must come before the next line, which reads the second argument when the first is "--".
  if (plainCommand && arguments.size() == 1) throw UsageError("a command is missing");
  const std::string_view command = arguments[plainCommand ? 1 : 0];
  if (!plainCommand && command.starts_with('-')) throw UnknownOption{std::string(command)};
  CommandLine line;
  if (plainCommand) {
    // Everything after "-- COMMAND" is a plain word here, so the options keep their defaults.
    line.plain.assign(arguments.begin() + 2, arguments.end());
  } else {
    line = ReadCommandLine(command, arguments.subspan(1));
  }
  const std::vector<std::string>& a = line.plain;
  // Done before the counts are checked, so that a mistyped option is named as such and not counted
  // as one argument too many.
  RejectUnknownOptions(command, line);
  if (command == "new") {
    Expect(line, command, 2);
    // N may be 0, and the error then speaks of N. The conversions are arguments of the call, so a
    // bad number throws before the command starts; this holds for the other commands too.
    NewScreenFile(a[0], EntryNumber(a[1], 0, "N"), line.options.name, streams);
  } else if (command == "list") {
    Expect(line, command, 1);
    ListEntries(a[0], streams);
  } else if (command == "text") {
    Expect(line, command, 1);
    WriteScreenFileText(a[0], streams);
  } else if (command == "rename") {
    Expect(line, command, 3);
    RenameEntry(a[0], EntryNumber(a[1], 1), a[2], streams);
  } else if (command == "remove") {
    Expect(line, command, 2);
    RemoveEntry(a[0], EntryNumber(a[1], 1), streams);
  } else if (command == "move") {
    Expect(line, command, 3);
    MoveEntry(a[0], EntryNumber(a[1], 1), EntryNumber(a[2], 1), streams);
  } else if (command == "export") {
    Expect(line, command, 3);
    ExportEntries(a[0], Entries(a[1]), a[2], line.options, streams);
  } else if (command == "import") {
    // The one command with an open number of words, so Expect does not fit. Its entry may be 0,
    // unlike that of rename, remove, move and show.
    if (a.size() < 3) throw UsageError("import takes a file, an entry and at least one art file");
    ImportEntries(a[0], EntryNumber(a[1], 0), {a.begin() + 2, a.end()}, line.options, streams);
  } else if (command == "show") {
    Expect(line, command, 2);
    ShowEntry(a[0], EntryNumber(a[1], 1), streams);
  } else if (command == "sheet") {
    Expect(line, command, 2);
    DrawSheet(a[0], a[1], line.options, streams);
  } else if (command == "info") {
    Expect(line, command, 1);
    TellArtInfo(a[0], line.options, streams);
  } else {
    throw UsageError(
        "no command \"" + std::string(command) +
        "\"; the commands are new, list, text, export, import, show, sheet, info, rename, remove and move");
  }
}

}  // namespace

std::optional<std::string> RequestedText(std::span<const std::string_view> arguments) {
  // Without a "--" find returns the end, and the whole line is searched. Help is asked about first
  // and wins when both are given.
  const auto options = std::ranges::subrange(arguments.begin(), std::ranges::find(arguments, "--"));
  if (std::ranges::any_of(options, AsksForHelp)) return std::string(kHelpText);
  if (std::ranges::find(options, "--version") != options.end()) return VersionText("screenart");
  return std::nullopt;
}

int RunScreenArt(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err, std::istream& in) {
  try {
    // Thrown inside the try, so that an empty command line gets the same message form and hint as
    // other usage errors.
    if (arguments.empty()) throw UsageError("a command is missing");
    Run(arguments, CommandStreams{out, err, in});
    // What a command wrote last may still sit in the stream's buffer.
    if (out.flush()) return 0;
    // The command has returned normally by now, yet the run fails, so that a caller does not take
    // cut-off output for whole.
    err << "screenart: cannot write to the standard output\n";
    return 1;
  } catch (const UnknownOption& e) {
    err << UnknownOptionText("screenart", e.option);
  } catch (const UsageError& e) {
    // Messages can quote an argument, as EntryNumber's does, so they go through TerminalSafe
    // before they reach the terminal. Only usage errors get the hint.
    err << "screenart: " << TerminalSafe(e.what()) << " (" << kUsageHint << ")\n";
  } catch (const std::exception& e) {
    err << "screenart: " << TerminalSafe(e.what()) << '\n';
  }
  return 1;
}
