#pragma once
// The three commands: list a screen file's entries, export an entry's picture to an art file,
// import an art file into an entry. Results go to out, notes on what was cut or lost to err;
// errors are thrown.

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "art_options.h"

// An error that ends the command with status 1; nothing has been written then.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Notes {
  std::ostream& out;
  std::ostream& err;
};

void ListEntries(const std::string& screenFile, Notes notes);
void ExportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile,
                 const ArtOptions& options, Notes notes);
void ImportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile,
                 const ArtOptions& options, Notes notes);
