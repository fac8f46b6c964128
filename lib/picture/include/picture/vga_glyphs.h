#pragma once
// The glyphs that ANSI-art viewers and editors draw code page 437 with: the 8x16 font of DOS on
// a VGA, built into the program, so that no font need be installed to draw a picture.

#include "picture/cp437_glyphs.h"

const Cp437Glyphs& VgaGlyphs();
