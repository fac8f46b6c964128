#pragma once
// PC screen cells as the Windows console's CHAR_INFO cells and back. The console's attribute
// bits are the PC's, so attributes go as they are; bit 7, blink on the PC, is then a bright
// background, which the console has instead of blinking.

#include <windows.h>

#include <cstdint>
#include <span>

#include "console/screen.h"

// The code page 437 glyph in UTF-16.
CHAR_INFO ConsoleCell(std::uint8_t character, std::uint8_t attribute);

// What a program finds on the console, as the PC programs read video memory: `columns` cells a
// row from its top-left corner, at most the picture's 80x25. Characters that code page 437 lacks
// read as '?'; picture cells that the cells do not reach are blank, light grey on black.
ScreenBuffer PictureOfConsoleCells(std::span<const CHAR_INFO> cells, int columns);
