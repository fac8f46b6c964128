#pragma once
// The order of the file browser's lists: byte-wise by the names' shown forms (shown_name.h, in
// the list's case), names that show alike by their real bytes, so that they keep their places
// from one reading to the next. Decided glyph by glyph as far as the names differ, without
// building either shown form, so that a list of a million names is put in order cheaply.

#include "shown_name.h"

// Whether the name a (terminated, its real bytes) comes before the name b.
bool ShowsBefore(const char* a, const char* b, LetterCase letterCase);
