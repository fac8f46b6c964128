#pragma once
// A file that appears whole or not at all: written beside its place, then renamed over it, so
// that a reader never meets half of it (files/whole_file_replace.h). Throws a CommandError
// (command_error.h) when it cannot, "cannot write the file: FILE: reason".

#include <cstdint>
#include <string>
#include <vector>

#include "files/opened_folder.h"

inline constexpr const char* kCannotWriteWholeFile = "cannot write the file";

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes);
// The same for a name in a folder opened once, for the many files of one folder.
void WriteWholeFileIn(const OpenedFolder& folder, const std::string& name, const std::vector<std::uint8_t>& bytes);
