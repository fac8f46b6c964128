#pragma once
// How the text editor is named and started on each system, without a command shell.
// On POSIX systems a setting is split into words on white space ("code -w" works) and the file
// name is one more argument of its own. On Windows a setting is the start of a command line as
// Windows reads it (a program path with blanks in quotes), and the file name, quoted by Windows'
// rules, ends it.

#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
using CommandLine = std::string;

// The argument as a command line writes it, so that the program reads it back unchanged.
std::string QuotedArgument(std::string_view argument);
#else
using CommandLine = std::vector<std::string>;

CommandLine SplitWords(std::string_view setting);
#endif

// The editors to try, in order: the settings of VISUAL and EDITOR, then the system's own;
// unset or blank settings are left out.
std::vector<CommandLine> EditorCandidates(const char* visual, const char* editor);
// The same for the settings the environment holds now.
std::vector<CommandLine> EditorsOfEnvironment();

// Starts the editor on the file and waits until it ends. False when it did not start.
bool StartAndWait(const CommandLine& command, const std::string& fileName);
