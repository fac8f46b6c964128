#pragma once
// The modal dialog in which the user chooses a file: a prompt, a name line, the current
// directory's subdirectories and files, and the drive row. While it runs, the working directory
// follows the user through drives and directories; on return the starting drive and directory
// are current again and the canvas (and the screen) show what they showed before.

#include <memory>

#include "console/screen.h"

// What the user typed in the name line, or the full drive path of the file chosen in the list
// (with the file's real name); null when cancelled or accepted with an empty name line. The
// mouse pointer and the text cursor are hidden on return.
std::unique_ptr<char[]> BrowseFiles(ScreenBuffer& canvas, const char* prompt);
