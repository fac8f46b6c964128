#pragma once
// screenart's command line: which command with which arguments, help and version, the exit
// status (0 done, 1 an error, said as "screenart: ..." on err).

#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// The help or the version when an argument anywhere before "--" asks for it; the caller prints
// it, so that an output that cannot take it fails the run.
std::optional<std::string> RequestedText(std::span<const std::string_view> arguments);

// Runs a command line that asks for neither help nor version. An argument before "--" that
// begins with a minus sign and names no file (ENTRY's place aside, where "-1" is a wrong number,
// and "-" as an art file, which is standard input or output) is reported as an unknown option
// before anything is read or written.
int RunScreenArt(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                 std::istream& in = std::cin);
