#pragma once
// The keyboard service: keystrokes as PC keyboard words (scan code << 8 | character).

#include <cstdint>

// True when a keystroke is waiting (an all-zero word counts); removes nothing.
bool KeyWaiting();
// Waits for and removes the next keystroke.
std::uint16_t ReadKeyWord();
