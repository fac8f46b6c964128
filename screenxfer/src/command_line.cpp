/*
 * Turns the arguments into a CommandLine in one pass from left to right. Each argument is tried as
 * the end-of-options mark, then as a known option, then as an unknown one, and what remains is a
 * file name. Help, version and an unknown option return at once, with the fields filled so far
 * kept.
 */
#include "command_line.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "program/option_words.h"
#include "util/decimal.h"

namespace {

// Option values keep the low 16 bits of their decimal reading.
std::int16_t ReadValue(std::string_view text) { return static_cast<std::int16_t>(ParseDecimal(text)); }

enum class ValueOption { kNone, kMouseX, kMouseY, kDestFile, kSrceEntry, kDestEntry };

// These spellings must match in case, unlike those of help and capture, which are compared
// ignoring it.
ValueOption ValueOptionOf(std::string_view argument) {
  if (IsAnyOf(argument, {"-mouseX", "-mX", "-X"})) return ValueOption::kMouseX;
  if (IsAnyOf(argument, {"-mouseY", "-mY", "-Y"})) return ValueOption::kMouseY;
  if (IsAnyOf(argument, {"-destFile", "-dF"})) return ValueOption::kDestFile;
  if (IsAnyOf(argument, {"-srceEntry", "-sE"})) return ValueOption::kSrceEntry;
  if (IsAnyOf(argument, {"-destEntry", "-dE"})) return ValueOption::kDestEntry;
  return ValueOption::kNone;
}

void ApplyValue(CommandLine& line, ValueOption option, std::string_view value) {
  switch (option) {
    // Pointer moves add up, while for the other value options the last one given wins.
    case ValueOption::kMouseX: line.pointerMoves.push_back({PointerMove::Axis::kColumn, ReadValue(value)}); break;
    case ValueOption::kMouseY: line.pointerMoves.push_back({PointerMove::Axis::kRow, ReadValue(value)}); break;
    case ValueOption::kDestFile: line.destinationFile = std::string(value); break;
    case ValueOption::kSrceEntry: line.sourceEntry = ReadValue(value); break;
    case ValueOption::kDestEntry: line.destinationEntry = ReadValue(value); break;
    case ValueOption::kNone: break;
  }
}

// Fills the source first, then the destination, and drops further names. A destination already set
// by -destFile is kept: "a -dF c b" gives source a and destination c, and b is ignored.
void TakePlainArgument(CommandLine& line, std::string_view argument) {
  if (!line.sourceFile) {
    line.sourceFile = std::string(argument);
  } else if (!line.destinationFile) {
    line.destinationFile = std::string(argument);
  }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments, const NameExists& exists) {
  CommandLine line;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--") {
      // Everything after the mark is a name, even with a leading minus sign. The loop uses up the
      // outer index, so nothing is left to read.
      for (++at; at < arguments.size(); ++at) TakePlainArgument(line, arguments[at]);
      break;
    }
    if (IsAnyOfIgnoringCase(argument, {"-help", "-h", "-?"}) || argument == "--help") {
      line.helpRequested = true;
      return line;
    }
    if (argument == "--version") {
      line.versionRequested = true;
      return line;
    }
    if (IsAnyOfIgnoringCase(argument, {"-capture", "-c"})) {
      line.capture = true;
    } else if (IsAnyOf(argument, {"-noAppend", "-nA"})) {
      line.appendAllowed = false;
    } else if (const ValueOption option = ValueOptionOf(argument); option != ValueOption::kNone) {
      // Stepping over the value here keeps a value such as "-help" from being read as an option in
      // the next round.
      if (at + 1 < arguments.size()) ApplyValue(line, option, arguments[++at]);
    } else if (IsUnknownOption(argument, exists)) {
      // Reached only after the known options, so a file named "-c" does not hide the option; such
      // a name has to follow "--".
      line.unknownOption = std::string(argument);
      return line;
    } else {
      TakePlainArgument(line, argument);
    }
  }
  return line;
}
