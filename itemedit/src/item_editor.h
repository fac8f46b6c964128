#pragma once
// RunItemEditor: the item form on "items.dat" in the current directory, from opening the file
// to the last save. Returns when the user finishes the form, with the record saved (or the save
// reported as failed), the file closed and the windows gone. The background buffer holds the
// form's last picture.

#include "console/screen.h"

enum class EditorOutcome { kSaved, kSaveFailed };

EditorOutcome RunItemEditor(ScreenBuffer* background);
