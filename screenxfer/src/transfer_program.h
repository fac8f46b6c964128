#pragma once
// The whole run of screenxfer after the console is set up: options, the dialogs for whatever
// they leave open (source file, source entry, destination file, destination entry, in that
// order), then the transfer.

#include <span>
#include <string_view>

// Exit statuses; 1 is a fatal error, or a help that could not be printed.
inline constexpr int kExitCopied = 0;         // an entry was copied, or the help was printed
inline constexpr int kExitNothingCopied = 2;  // also an unknown option

// The arguments after the program's name; returns the exit status.
int RunTransferProgram(std::span<const std::string_view> arguments);
