#pragma once
// One event of a dialog's loop with the pointer's cell, and whether it falls on a window.

#include <cstdint>

#include "console/events.h"
#include "console/key_codes.h"
#include "window/window.h"

struct DialogEvent {
  MouseAction action = mouse_action::kNone;
  KeyCode key = key::kNone;
  std::int8_t column = 0;  // the pointer's cell, 1-based (0 without a mouse)
  std::int8_t row = 0;

  // The pointer lies in the window's rectangle (its shadow is no part of it).
  bool On(const Window& window) const { return window.HitTest(column, row) != 0; }
  bool ClickOn(const Window& window) const { return mouse_action::IsClick(action) && On(window); }
  bool HeldOn(const Window& window) const { return mouse_action::IsHeld(action) && On(window); }
};

// Waits as GetEvent does, then reads where the pointer stands.
DialogEvent NextDialogEvent(int pauseMs, bool keysDrivePointer);
