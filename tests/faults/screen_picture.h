#pragma once
// Everything a person sees on the terminal: every cell's character and colours.

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

struct ScreenPicture {
  std::string text;
  std::vector<int> colours;  // per cell: foreground, background, blink
  bool operator==(const ScreenPicture&) const = default;
};

ScreenPicture PictureOf(const PtyTerminal& terminal, int columns, int rows);
