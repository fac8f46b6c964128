#pragma once
// A screen record as text, for reading and for diffs: a line with its entry number and name, the
// picture as 20 lines of its characters (UTF-8 glyphs), 20 lines of its colours (per cell one
// hexadecimal digit for the foreground and one for the background, so that a changed colour
// shows as a changed line), and then, as lines of an offset and up to 32 bytes in hexadecimal,
// the record's other bytes: those lines alone that hold a byte other than zero. The other bytes
// are the name's length byte when it says more than the name shows, the room past the name,
// colours above 15 (a blinking foreground), the three spare bytes of each cell and the 1,820
// bytes after the cells.

#include <cstdint>
#include <string>

#include "screenfile/screen_file.h"

std::string ScreenRecordText(std::int16_t entry, const ScreenRecordBytes& record);
