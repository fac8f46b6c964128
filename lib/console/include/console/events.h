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
void GetEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer);

// Dims the screen until a key, a button release or a movement; then restores it exactly.
void RunScreenSaver();
