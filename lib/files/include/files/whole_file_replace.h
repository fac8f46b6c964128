#pragma once
// A file written whole, in place of the one at its name or as a new one: no reader and no crash
// ever meets half of it. A new file is made beside it, private to its maker (never over a name
// that exists, never through a link), written, given the old file's permissions (and, when run
// as root, its owner) or a new file's, flushed, then renamed over the name in the folder opened
// once for the whole replace, and the folder flushed. Every step goes through the seam of
// file_operations.h. A link at the name is replaced, not written through.

#include <cstdint>
#include <span>
#include <string>

#include "files/file_failure.h"
#include "files/opened_folder.h"

struct WholeFileFailure {
  // No new file could be made beside the name: its folder is missing or takes none.
  bool noPlace = false;
  FileFailure why;
};

// False when it failed: the file at the name is then as it was, and nothing is left beside it.
bool ReplaceWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                      WholeFileFailure* failure = nullptr);
// The same for a name in a folder opened once, for the many files of one folder.
bool ReplaceWholeFileIn(const OpenedFolder& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                        WholeFileFailure* failure = nullptr);
