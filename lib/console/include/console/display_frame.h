#pragma once
// What a person should see of a console: its cells with the mouse pointer drawn, and the text
// cursor. Every display (a terminal, a Windows console) shows this.

#include "console/backend.h"
#include "console/mouse_driver.h"

struct DisplayFrame {
  ScreenBuffer cells{};
  bool cursorVisible = false;
  int cursorColumn = 1;  // 1-based
  int cursorRow = 1;
  friend bool operator==(const DisplayFrame&, const DisplayFrame&) = default;
};

// Like the PC driver's text pointer, the cell under a shown pointer has its attribute XOR 0x77.
DisplayFrame VisibleFrame(const ScreenModel& screen, const MouseDriver& mouse);
