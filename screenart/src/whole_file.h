#pragma once
// A file that appears whole or not at all: written beside its place, then renamed over it, so
// that a reader never meets half of it. Throws a CommandError (command_error.h) when it cannot,
// "cannot write the file: FILE: reason".

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kCannotWriteWholeFile = "cannot write the file";

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes);
