#pragma once
// The three commands: list a screen file's entries, export an entry's picture to an art file,
// import an art file into an entry. Results go to out, notes on what was cut or lost to err;
// errors are thrown.

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screenfile/screen_file.h"

// An error that ends the command with status 1; nothing has been written then.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Notes {
  std::ostream& out;
  std::ostream& err;
};

// The entry's record; throws a CommandError for a missing file or entry.
ScreenRecordBytes EntryOrThrow(const std::string& screenFile, std::int16_t entry);
// A name as typed (UTF-8) in code page 437; throws a CommandError when it has characters that
// code page 437 lacks.
std::string TypedName(const std::string& typed);
// A stored name in UTF-8, in double quotes, as the commands' messages show it.
std::string Quoted(std::string_view cp437Name);

void ListEntries(const std::string& screenFile, Notes notes);
void ExportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile, Notes notes);
// name is UTF-8, as typed.
void ImportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile,
                 const std::optional<std::string>& name, Notes notes);
