#pragma once
// The terminal modes a full-screen program sets at start, and their mirror image at exit.

#include <string>

// Hidden cursor, no autowrap, application keypad, SGR mouse reports with all motion, extended
// keys (modifyOtherKeys); on the alternate screen unless the program draws over the screen it
// found.
std::string EnterModes(bool alternateScreen);
// Everything EnterModes set, undone in reverse order. On the normal screen the cursor goes to the
// start of the picture's last row (of `lastRow` rows shown), so that the shell goes on below it.
std::string LeaveModes(bool alternateScreen, int lastRow);
// The one-line notice shown while the terminal is smaller than the picture.
std::string TooSmallNotice(int columns);
