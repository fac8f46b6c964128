#pragma once
// How every program says a failure (or a note) on the standard error, one line each:
// "PROGRAM: MESSAGE: file: reason". What a dialog showed is said again once the terminal is
// given back, so that it stays readable in the shell.

#include <ostream>
#include <string>
#include <string_view>

// With its line end; the file and the reason come from outside and are made terminal-safe.
std::string MessageLine(std::string_view program, std::string_view message, std::string_view file,
                        std::string_view reason);

// Kept until WriteLinesAfterDialogs, in the order given.
void KeepForAfterDialogs(std::string line);
// Writes the kept lines to err and forgets them.
void WriteLinesAfterDialogs(std::ostream& err);
