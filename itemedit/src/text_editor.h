#pragma once
// The platform's text editor, started on a file: $VISUAL, else $EDITOR, else `editor`, `nano`,
// `vi`, the first that can be started. A setting is split into words on white space ("code -w"
// works); the file name is one more argument of its own and no shell ever sees it.

#include <string>
#include <string_view>
#include <vector>

using CommandLine = std::vector<std::string>;

CommandLine SplitWords(std::string_view setting);
// The editors to try, in order; unset or blank settings are left out.
std::vector<CommandLine> EditorCandidates(const char* visual, const char* editor);

// Hands the terminal to the editor, waits until it ends and takes the terminal back. False
// when no editor could be started.
bool RunTextEditor(const std::string& fileName);
