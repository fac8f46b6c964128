#pragma once
// The PC colour that a cell's colour on the terminal shows, read from the harness's own table of
// the VGA's 16 colours rather than the programs' palette, so that a wrong colour in the programs
// cannot also be the expected one.

#include <vterm.h>

// 0-15, or -1 for a colour that is none of them (the terminal's default, another RGB value).
int PcColourOf(const VTermColor& colour);
