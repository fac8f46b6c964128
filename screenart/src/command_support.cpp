/*
 * Small helpers for the commands: they convert names between the typed and the stored form, load
 * input bytes and fetch an entry. The failures they detect are thrown as a CommandError whose
 * message names the file or name at fault, so a command can use their results without testing
 * them.
 */
#include "command_support.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "console/cp437_text.h"
#include "screen_file_access.h"
#include "util/utf8_path.h"

namespace fs = std::filesystem;

std::ostream& Note(Notes notes) { return notes.err << "screenart: "; }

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
  // The optional's content would be copied without the explicit move, since it is not itself a
  // local variable.
  return std::move(*name);
}

std::vector<std::uint8_t> ReadInput(const std::string& file, Notes notes) {
  if (file == kStandardStream) {
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(notes.in), std::istreambuf_iterator<char>()};
    if (notes.in.bad()) throw CommandError("cannot read the standard input");
    return bytes;
  }
  std::error_code error;
  // With the error code, a path that cannot be examined counts as not a regular file instead of
  // raising a filesystem exception. Folders are refused here too.
  if (!fs::is_regular_file(PathOfUtf8(file), error)) throw CommandError(file + ": no such file");
  std::ifstream in(PathOfUtf8(file), std::ios::binary);
  // The braces matter: with parentheses this line would declare a function.
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw CommandError(file + ": cannot read it");
  return bytes;
}

ScreenRecordBytes EntryOrThrow(const std::string& screenFile, std::int16_t entry) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  // An empty result becomes an error that tells how many entries there are, so a caller either
  // gets a record or does not go on.
  const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
  if (!record) {
    throw CommandError(screenFile + ": no entry " + std::to_string(entry) + " (the file has " + std::to_string(count) +
                       (count == 1 ? " entry)" : " entries)"));
  }
  return *record;
}
