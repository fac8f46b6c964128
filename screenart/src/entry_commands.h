#pragma once
// The commands that manage a screen file's entries: rename one, remove one, move one to another
// place. Each is one all-or-nothing write with the journal; results go to out, errors are thrown.

#include <cstdint>
#include <string>

#include "art_commands.h"

// name is UTF-8, as typed; at most 30 characters of code page 437.
void RenameEntry(const std::string& screenFile, std::int16_t entry, const std::string& name, Notes notes);
void RemoveEntry(const std::string& screenFile, std::int16_t entry, Notes notes);
void MoveEntry(const std::string& screenFile, std::int16_t from, std::int16_t to, Notes notes);
