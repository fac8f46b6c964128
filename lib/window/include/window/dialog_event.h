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
  std::int16_t wheelNotches = 0;  // negative: up; always 0 where the wheel turns are dropped
  bool tap = false;               // set by a dialog with a ScrollTap: the release of a quick tap

  // The pointer lies in the window's rectangle (its shadow is no part of it).
  bool On(const Window& window) const { return window.HitTest(column, row) != 0; }
  bool ClickOn(const Window& window) const { return mouse_action::IsClick(action) && On(window); }
  bool HeldOn(const Window& window) const { return mouse_action::IsHeld(action) && On(window); }
  // A scroll button moves while held, and once for a tap.
  bool Scrolls() const { return mouse_action::IsHeld(action) || tap; }
  bool ScrollsOn(const Window& window) const { return Scrolls() && On(window); }
};

// Only a dialog that scrolls with the wheel counts its turns; elsewhere a turn is no event, so
// that it never wakes a loop that has nothing to do with it.
enum class WheelTurns : bool { kDropped, kCounted };

// Waits as GetEvent does, then reads where the pointer stands.
DialogEvent NextDialogEvent(int pauseMs, bool keysDrivePointer, WheelTurns wheel = WheelTurns::kDropped);
