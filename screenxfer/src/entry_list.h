#pragma once
// The entry list dialog: the names of a screen file's entries, ten at a time, with a scroll bar,
// OK, CANCEL and (for a destination) APPEND. Draws into the canvas and leaves its picture there.

#include <cstdint>
#include <string_view>

#include "console/screen.h"

// The chosen entry from 1, 0 for append at the end, -1 for cancel or failure. A destination
// (not sourceMode) that cannot be opened gives 0 at once when appending is allowed.
std::int16_t GetListEntry(ScreenBuffer& canvas, std::string_view fileName, std::string_view title, bool appendAllowed,
                          bool sourceMode);
