#pragma once
// The platform's text editor, started on a file: VISUAL, else EDITOR, else the system's own
// (editor_command.h).

#include <string>

// Hands the terminal to the editor, waits until it ends and takes the terminal back. False
// when no editor could be started.
bool RunTextEditor(const std::string& fileName);
