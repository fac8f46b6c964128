#include "screenart_program.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "art_commands.h"
#include "entry_commands.h"
#include "help_text.h"
#include "program/option_words.h"
#include "program/terminal_safe.h"
#include "program/unknown_option.h"
#include "program/version.h"
#include "text_command.h"

namespace {

constexpr std::string_view kUsageHint = "see 'screenart -help'";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct UnknownOption {
  std::string option;
};

// The command stands first, ENTRY third (second after the command) in each of them.
constexpr std::size_t kEntryPlace = 2;

bool AsksForHelp(std::string_view argument) {
  return IsAnyOfIgnoringCase(argument, {"-help", "--help", "-h"}) || argument == "-?";
}

// Entries are 16-bit numbers; only digits are one.
std::int16_t EntryNumber(std::string_view text, int smallest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+' ||
      value < smallest || value > 32767) {
    throw UsageError("ENTRY must be a number from " + std::to_string(smallest) + " to 32767, not \"" +
                     std::string(text) + "\"");
  }
  return static_cast<std::int16_t>(value);
}

// The command and its arguments, without "-name NAME" and "--".
struct Parsed {
  std::vector<std::string> plain;
  // Those before "--", which alone can be options.
  std::size_t beforeOptionsEnd = 0;
  std::optional<std::string> name;
};

// "-name NAME" may stand anywhere before "--"; everything after it is plain.
Parsed Split(std::span<const std::string_view> arguments) {
  Parsed parsed;
  std::size_t i = 0;
  for (; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] == "-name") {
      if (i + 1 >= arguments.size()) throw UsageError("-name needs a name");
      parsed.name = std::string(arguments[++i]);
    } else {
      parsed.plain.emplace_back(arguments[i]);
    }
  }
  parsed.beforeOptionsEnd = parsed.plain.size();
  if (i < arguments.size()) parsed.plain.insert(parsed.plain.end(), arguments.begin() + i + 1, arguments.end());
  if (parsed.plain.empty()) throw UsageError("a command is missing");
  return parsed;
}

// COUNT arguments after the command.
void Expect(const Parsed& parsed, std::string_view command, std::size_t count, bool nameAllowed) {
  if (parsed.plain.size() - 1 != count) {
    throw UsageError(std::string(command) + " takes " + std::to_string(count) +
                     (count == 1 ? " argument" : " arguments"));
  }
  if (parsed.name && !nameAllowed) throw UsageError("-name belongs to import");
}

// Only file names can be mistyped options: not an entry number, nor rename's NAME or move's TO.
void RejectUnknownOptions(const Parsed& parsed) {
  const std::vector<std::string>& plain = parsed.plain;
  if (parsed.beforeOptionsEnd > 0 && plain[0].starts_with('-')) throw UnknownOption{plain[0]};
  const bool onlyTheFile = plain[0] == "rename" || plain[0] == "move";
  for (std::size_t i = 1; i < parsed.beforeOptionsEnd; ++i) {
    if (i == kEntryPlace || (onlyTheFile && i > 1)) continue;
    if (IsUnknownOption(plain[i], NameExistsInFileSystem)) throw UnknownOption{plain[i]};
  }
}

void Run(std::span<const std::string_view> arguments, Notes notes) {
  const Parsed parsed = Split(arguments);
  const std::vector<std::string>& a = parsed.plain;
  const std::string_view command = a[0];
  RejectUnknownOptions(parsed);
  if (command == "list") {
    Expect(parsed, command, 1, false);
    ListEntries(a[1], notes);
  } else if (command == "text") {
    Expect(parsed, command, 1, false);
    WriteScreenFileText(a[1], notes);
  } else if (command == "rename") {
    Expect(parsed, command, 3, false);
    RenameEntry(a[1], EntryNumber(a[2], 1), a[3], notes);
  } else if (command == "remove") {
    Expect(parsed, command, 2, false);
    RemoveEntry(a[1], EntryNumber(a[2], 1), notes);
  } else if (command == "move") {
    Expect(parsed, command, 3, false);
    MoveEntry(a[1], EntryNumber(a[2], 1), EntryNumber(a[3], 1), notes);
  } else if (command == "export") {
    Expect(parsed, command, 3, false);
    ExportEntry(a[1], EntryNumber(a[2], 1), a[3], notes);
  } else if (command == "import") {
    Expect(parsed, command, 3, true);
    ImportEntry(a[1], EntryNumber(a[2], 0), a[3], parsed.name, notes);
  } else {
    throw UsageError("no command \"" + std::string(command) +
                     "\"; the commands are list, text, export, import, rename, remove and move");
  }
}

}  // namespace

std::optional<std::string> RequestedText(std::span<const std::string_view> arguments) {
  const auto options = std::ranges::subrange(arguments.begin(), std::ranges::find(arguments, "--"));
  if (std::ranges::any_of(options, AsksForHelp)) return std::string(kHelpText);
  if (std::ranges::find(options, "--version") != options.end()) return VersionText("screenart");
  return std::nullopt;
}

int RunScreenArt(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  try {
    Run(arguments, Notes{out, err});
    return 0;
  } catch (const UnknownOption& e) {
    err << UnknownOptionText("screenart", e.option);
  } catch (const UsageError& e) {
    err << "screenart: " << TerminalSafe(e.what()) << " (" << kUsageHint << ")\n";
  } catch (const std::exception& e) {
    err << "screenart: " << TerminalSafe(e.what()) << '\n';
  }
  return 1;
}
