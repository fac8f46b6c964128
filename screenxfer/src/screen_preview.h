#pragma once
// The picture of one screen entry over the whole canvas: the record's 80x20 cells in rows 1-20
// and a bar in rows 21-25 with the entry's number, its name and the keys. Opened from the entry
// list, so that the user sees a screen before choosing it.

#include <cstdint>
#include <functional>

#include "console/key_codes.h"
#include "console/screen.h"
#include "screenfile/readable_screen_file.h"

// Moves the list's highlight by the list's own rules for a key (other keys leave it) and gives
// the entry then highlighted, from 1.
using HighlightMove = std::function<std::int16_t(KeyCode)>;

// Shows the entry, read afresh from the file on every pass, until Esc, Enter, F3, Space or a
// click of either button. Every other key goes to moveHighlight and the picture follows the
// highlight. The canvas is given back as it was. A read that another program's lock or an
// untrusted journal stops closes the preview too (the list then says why).
void ShowScreenPreview(ScreenBuffer& canvas, const ReadableScreenFile& file, std::int16_t entry,
                       const HighlightMove& moveHighlight);
