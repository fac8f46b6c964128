#pragma once
// screenart's commands: list a screen file's entries; export entries' pictures to art files, a
// folder or standard output; import art files into entries; show an entry's picture in the
// terminal; draw a contact sheet of a file's entries; tell what an art file's SAUCE record says.
// Results go to out, notes on what was cut or lost to err; errors are thrown.

#include <cstdint>
#include <string>
#include <vector>

#include "art_options.h"
#include "command_support.h"

// Entries from first to last; all: every entry the file has.
struct EntrySelection {
  std::int16_t first = 1;
  std::int16_t last = 1;
  bool all = false;
  bool Single() const { return !all && first == last; }
};

void ListEntries(const std::string& screenFile, CommandStreams streams);
// One entry to a file or "-"; several (or one, into an existing folder) to files in a folder,
// named by number and name.
void ExportEntries(const std::string& screenFile, const EntrySelection& entries, const std::string& target,
                   const ArtOptions& options, CommandStreams streams);
// One art file (or "-") into entry n, or 0 to append; several are appended, all in one write.
void ImportEntries(const std::string& screenFile, std::int16_t entry, const std::vector<std::string>& artFiles,
                   const ArtOptions& options, CommandStreams streams);
void ShowEntry(const std::string& screenFile, std::int16_t entry, CommandStreams streams);
void DrawSheet(const std::string& screenFile, const std::string& png, const ArtOptions& options,
               CommandStreams streams);
void TellArtInfo(const std::string& artFile, const ArtOptions& options, CommandStreams streams);
