/*
 * Does the work that commands share: converting names, reading art input whole and fetching an
 * entry of a screen file. Names typed as UTF-8 enter through TypedName as code page 437, and
 * Quoted turns such names back for messages. What must stop a command is thrown as a CommandError,
 * while NoteExtraBytes writes its remark to the error stream and lets the command go on.
 */
#include "command_support.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "console/cp437_text.h"
#include "program/bounded_input.h"
#include "program/terminal_safe.h"
#include "screen_file_access.h"
#include "util/utf8_path.h"

namespace fs = std::filesystem;

std::ostream& Note(CommandStreams streams) { return streams.err << "screenart: "; }

// Appended piece by piece: GCC 12 at -O3 takes "text" + std::string for an overlapping copy
// (-Wrestrict).
std::string Quoted(std::string_view cp437Name) {
  std::string quoted(1, '"');
  quoted += Utf8OfCp437(cp437Name);
  quoted += '"';
  return quoted;
}

std::string TypedName(const std::string& typed) {
  std::optional<std::string> name = Cp437OfUtf8(typed);
  if (!name) throw CommandError("the name \"" + typed + "\" has characters that a screen name cannot hold");
  // Moves the string out of the optional, which a plain return of *name would copy.
  return std::move(*name);
}

// No art file comes near the bound: one past it is refused before it is read further.
std::vector<std::uint8_t> ReadInput(const std::string& file, CommandStreams streams) {
  const bool standard = file == kStandardStream;
  const std::string name = standard ? "the standard input" : file;
  std::ifstream stream;
  if (!standard) {
    std::error_code error;
    // With the error code, a path that cannot be examined gives false instead of an exception; a
    // directory is refused here as well.
    if (!fs::is_regular_file(PathOfUtf8(file), error)) throw CommandError(file + ": no such file");
    stream.open(PathOfUtf8(file), std::ios::binary);
  }
  const BoundedInput input = ReadBoundedInput(standard ? streams.in : stream);
  // A file can exist and still not open, so the stream's own state is asked besides the read's
  // result. Standard input is not opened here and has just the latter.
  if (input.failed || (!standard && !stream.is_open())) {
    throw CommandError(standard ? "cannot read the standard input" : file + ": cannot read it");
  }
  if (input.tooLarge) throw CommandError(name + ": larger than " + kLargestInputWords + ", which no art file is");
  return {input.bytes.begin(), input.bytes.end()};
}

void NoteExtraBytes(const std::string& screenFile, CommandStreams streams) {
  // A length that cannot be had is treated like that of an empty file.
  const std::int64_t length = ScreenFileLength(screenFile).value_or(0);
  if (ExtraBytesOf(length) == 0) return;
  Note(streams) << TerminalSafe(screenFile) << ": " << WholeEntriesWords(length)
                << ", not a whole number of entries: perhaps no screen file\n";
}

ScreenRecordBytes EntryOrThrow(const std::string& screenFile, std::int16_t entry) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
  // A missing entry is told with the count, as in "no entry 5 (the file has 1 entry)".
  if (!record) {
    throw CommandError(screenFile + ": no entry " + std::to_string(entry) + " (the file has " + std::to_string(count) +
                       (count == 1 ? " entry)" : " entries)"));
  }
  return *record;
}
