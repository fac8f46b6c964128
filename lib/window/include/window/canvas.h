#pragma once
// A dialog's whole picture to the screen in one step, with the pointer hidden for the copy, so
// that the screen never shows a half-drawn dialog and the pointer is never drawn over.

#include "console/screen.h"

void ShowCanvas(const ScreenBuffer& canvas);
