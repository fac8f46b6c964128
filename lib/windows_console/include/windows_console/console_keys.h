#pragma once
// The PC keyboard word for a key event of the Windows console (ReadConsoleInputW), as the PC
// keyboard service delivers it for the same key: from the virtual-key code, the character and
// the modifier state. Keys the service never delivers (F11, Ctrl+Up, a lone Shift) give nothing.
// The event's scan code is not needed: the word's comes from the US key cap of the character or
// key, and the virtual-key code names a letter for Ctrl and Alt whatever the layout.

#include <windows.h>

#include <cstdint>
#include <optional>

std::optional<std::uint16_t> WordForKeyEvent(const KEY_EVENT_RECORD& event);
