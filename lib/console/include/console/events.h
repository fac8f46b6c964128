#pragma once
// The single wait of every dialog, and the idle screen saver.

#include <cstdint>

#include "console/key_codes.h"

using MouseAction = std::int16_t;

namespace mouse_action {
inline constexpr MouseAction kNone = 0;
inline constexpr MouseAction kLeftHeld = 1;
inline constexpr MouseAction kRightHeld = 2;
inline constexpr MouseAction kRightPressed = 4;
inline constexpr MouseAction kLeftPressed = 5;
inline constexpr MouseAction kRightReleased = 7;
inline constexpr MouseAction kLeftReleased = 8;
constexpr bool IsClick(MouseAction a) { return a == kLeftReleased || a == kRightReleased; }
constexpr bool IsHeld(MouseAction a) { return a == kLeftHeld || a == kRightHeld; }
}  // namespace mouse_action

inline constexpr int kIdleSecondsBeforeSaver = 180;

// Waits for one key, button action or pointer movement. At most one output is non-zero; both
// zero means the pointer only moved. With keysDrivePointer the arrows move the pointer one cell
// (wrapping) and Enter / Ctrl+Enter are left / right clicks.
// A turn of the wheel is dropped.
void GetEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer);
// The same for a dialog that scrolls with the wheel: a turn of the wheel also returns, with both
// outputs zero and its notches (negative: up) in wheelNotches, which is 0 for every other event.
void GetEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer, std::int16_t& wheelNotches);

// Dims the screen until a key, a button release or a movement; then restores it exactly.
void RunScreenSaver();
