#pragma once
// RunItemEditor: the item form on "items.dat" in the current directory, from opening the file
// to the last save. Returns when the user finishes the form, with the record saved (or the save
// reported as failed), the file closed and the windows gone. The background buffer holds the
// form's last picture. When another editor holds the file, says so in a message box and
// returns at once, having written nothing.

#include "console/screen.h"

enum class EditorOutcome { kSaved, kSaveFailed, kInUse };

EditorOutcome RunItemEditor(ScreenBuffer* background);
