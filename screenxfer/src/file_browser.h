#pragma once
// The modal dialog in which the user chooses a file: a prompt, a name line, the current
// directory's subdirectories and files, and the drive row. While it runs, the working directory
// follows the user through drives and directories; on return the starting drive and directory
// are current again and the canvas (and the screen) show what they showed before.

#include <optional>
#include <string>

#include "console/screen.h"

// The host path of the chosen file, ready to open: for a file chosen in the list, its real name
// in the real directory; for a typed name, the name translated from the starting directory
// (drive_paths.h), empty when it names a drive that stands for no place. None when cancelled or
// accepted with an empty name line. A typed name of a directory enters it instead. The mouse
// pointer and the text cursor are hidden on return.
std::optional<std::string> BrowseFiles(ScreenBuffer& canvas, const char* prompt);
