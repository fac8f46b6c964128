#pragma once
// What a dialog's window is: where it stands, how it looks and its fixed text. One call sets a
// window up from it, in the order the toolkit needs: everything back to a new window's first,
// and the cells under the window saved only once its rectangle and shadow are known.

#include <cstdint>
#include <string_view>

#include "console/screen.h"
#include "window/window.h"

struct WindowColors {
  std::uint8_t foreground;
  std::uint8_t background;
};

enum class FrameStyle : std::uint8_t { kNone, kSingle, kDouble };

struct WindowStyle {
  WindowColors colors;
  FrameStyle frame = FrameStyle::kNone;
  bool shadow = false;
  bool alignLeft = false;
};

struct WindowDescription {
  int left, top, right, bottom;
  WindowStyle style;
  std::string_view text = {};
  // Keeps the canvas cells that the window and its shadow cover, to be put back at the end.
  bool savesUnder = false;
};

// Binds the window to the canvas and sets it up; draws nothing.
void SetUpWindow(Window& window, ScreenBuffer* canvas, const WindowDescription& description);
