#pragma once
// The tests' text editor: it writes the arguments it was given, one a line, to args.txt in the
// current folder. Named as VISUAL or EDITOR name an editor on each system.

#include <string>

// Starts the recording editor; made in the current folder where the system needs a file for it.
std::string RecordingEditorSetting();
// Names an editor that is nowhere.
std::string MissingEditorSetting();
