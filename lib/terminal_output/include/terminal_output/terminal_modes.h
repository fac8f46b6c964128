#pragma once
// The terminal modes a full-screen program sets at start, and their mirror image at exit.

#include <string>

// Hidden cursor, no autowrap, SGR mouse reports with all motion, bracketed paste, extended
// keys (modifyOtherKeys); on the alternate screen unless the program draws over the screen it
// found.
std::string EnterModes(bool alternateScreen);
// Everything EnterModes set, undone in reverse order. On the normal screen the cursor goes to the
// start of the picture's last row (of `lastRow` rows shown), so that the shell goes on below it.
std::string LeaveModes(bool alternateScreen, int lastRow);
// The mouse reports off, first of all at the end: what the terminal sends until it has taken
// that is on its way already.
std::string MouseReportsOff();
// The notice shown while the terminal is too small for the picture, and how to quit meanwhile.
std::string TooSmallNotice();
