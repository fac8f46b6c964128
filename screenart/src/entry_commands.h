#pragma once
// The commands that manage a screen file's entries: make a new file of blank ones, rename one,
// remove one, move one to another place. Each is one all-or-nothing write with the journal; results go to out, errors
// are thrown.

#include <cstdint>
#include <optional>
#include <string>

#include "art_commands.h"

// name is UTF-8, as typed; at most 30 characters of code page 437.
void RenameEntry(const std::string& screenFile, std::int16_t entry, const std::string& name, CommandStreams streams);
void RemoveEntry(const std::string& screenFile, std::int16_t entry, CommandStreams streams);
// A new file of count blank entries (zero bytes), each named name when one is given.
void NewScreenFile(const std::string& screenFile, std::int16_t count, const std::optional<std::string>& name,
                   CommandStreams streams);
void MoveEntry(const std::string& screenFile, std::int16_t from, std::int16_t to, CommandStreams streams);
