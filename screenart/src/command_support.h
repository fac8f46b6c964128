#pragma once
// What screenart's commands share: where results and notes go, the error that ends a command,
// reading an art file or standard input, an entry of a screen file or the error that says why
// there is none, a typed name in code page 437.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_error.h"
#include "screenfile/screen_file.h"

// Results go to out, notes on what was cut or lost to err; "-" as a file is in or out.
struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

inline constexpr std::string_view kStandardStream = "-";

// "screenart: " on err, for a note to follow.
std::ostream& Note(CommandStreams streams);
// The entry's name in UTF-8, in double quotes.
std::string Quoted(std::string_view cp437Name);
// A name as typed (UTF-8) in code page 437; throws a CommandError when it has characters that
// code page 437 lacks.
std::string TypedName(const std::string& typed);

// The bytes of a file, or of standard input for "-".
std::vector<std::uint8_t> ReadInput(const std::string& file, CommandStreams streams);

// On err, when the file's length is not a whole number of entries: what it holds.
void NoteExtraBytes(const std::string& screenFile, CommandStreams streams);

// The entry, or a CommandError that says what the file has.
ScreenRecordBytes EntryOrThrow(const std::string& screenFile, std::int16_t entry);
