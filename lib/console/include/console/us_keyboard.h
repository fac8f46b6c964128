#pragma once
// The keyboard words that the PC keyboard service (function 00h) delivers for keys of a US
// keyboard. Combinations that it never delivers (F11, Ctrl+Up, Alt+Enter, ...) have no word.

#include <cstdint>
#include <optional>

enum class PcKey {
  kEsc,
  kBackspace,
  kTab,
  kEnter,
  kSpace,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kInsert,
  kDelete,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kUp,
  kDown,
  kLeft,
  kRight,
  // The numeric keypad, told apart from the cursor block.
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad5,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadPoint,
  kKeypadMinus,
  kKeypadPlus,
  kKeypadStar,
  kKeypadSlash,
  kKeypadEnter,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A key that types no character by itself (or the keypad), with modifiers. For the keypad,
// numLock says whether the digit keys type digits.
std::optional<std::uint16_t> WordForKey(PcKey key, Modifiers modifiers, bool numLock = false);

// A printable ASCII character typed on the main keyboard (Shift is implied by the character),
// with Ctrl or Alt. Codes 128-255 (code page 437 characters entered some other way) give a word
// with scan code 0, as the PC's Alt+keypad entry does.
std::optional<std::uint16_t> WordForCharacter(std::uint8_t character, Modifiers modifiers = {});
