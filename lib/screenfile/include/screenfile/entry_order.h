#pragma once
// Removing an entry of a screen file and moving one to another place: the entries after it (or
// between the two places) shift by one, all or nothing, with a journal that keeps every byte the
// change moves (journaled_file.h).

#include <cstdint>
#include <optional>
#include <string>

#include "screenfile/screen_file.h"

// Entry n (from 1) goes; the entries after it, and the bytes past the last whole one, move up by
// one record, and the file is one record shorter.
std::optional<ScreenFileFailure> RemoveScreenRecord(const std::string& path, std::int16_t entry);

// Entry from is taken out and put in again as entry to (both whole entries of the file); the
// entries between shift by one towards from's place. The file's length stays.
std::optional<ScreenFileFailure> MoveScreenRecord(const std::string& path, std::int16_t from, std::int16_t to);
