#include "windows_console/console_keys.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "console/us_keyboard.h"

namespace {

// Keys that type no character of their own, or whose character depends on the modifiers.
struct NamedVirtualKey {
  WORD virtualKey;
  PcKey key;
};

// The cursor keys of the keypad (NumLock off) come with the same codes as the cursor block, and
// the PC gives both the same words.
constexpr NamedVirtualKey kNamedKeys[] = {
    {VK_ESCAPE, PcKey::kEsc},
    {VK_BACK, PcKey::kBackspace},
    {VK_TAB, PcKey::kTab},
    {VK_RETURN, PcKey::kEnter},
    {VK_F1, PcKey::kF1},
    {VK_F2, PcKey::kF2},
    {VK_F3, PcKey::kF3},
    {VK_F4, PcKey::kF4},
    {VK_F5, PcKey::kF5},
    {VK_F6, PcKey::kF6},
    {VK_F7, PcKey::kF7},
    {VK_F8, PcKey::kF8},
    {VK_F9, PcKey::kF9},
    {VK_F10, PcKey::kF10},
    {VK_F11, PcKey::kF11},
    {VK_F12, PcKey::kF12},
    {VK_INSERT, PcKey::kInsert},
    {VK_DELETE, PcKey::kDelete},
    {VK_HOME, PcKey::kHome},
    {VK_END, PcKey::kEnd},
    {VK_PRIOR, PcKey::kPageUp},
    {VK_NEXT, PcKey::kPageDown},
    {VK_UP, PcKey::kUp},
    {VK_DOWN, PcKey::kDown},
    {VK_LEFT, PcKey::kLeft},
    {VK_RIGHT, PcKey::kRight},
    {VK_CLEAR, PcKey::kKeypad5},
    {VK_DECIMAL, PcKey::kKeypadPoint},
    {VK_SUBTRACT, PcKey::kKeypadMinus},
    {VK_ADD, PcKey::kKeypadPlus},
    {VK_MULTIPLY, PcKey::kKeypadStar},
    {VK_DIVIDE, PcKey::kKeypadSlash},
};

// The main keyboard's keys other than letters and digits, by their US key caps unshifted.
struct CharacterVirtualKey {
  WORD virtualKey;
  char plain;
};

constexpr CharacterVirtualKey kPunctuationKeys[] = {
    {VK_SPACE, ' '}, {VK_OEM_MINUS, '-'}, {VK_OEM_PLUS, '='},   {VK_OEM_4, '['},
    {VK_OEM_6, ']'}, {VK_OEM_5, '\\'},    {VK_OEM_1, ';'},      {VK_OEM_7, '\''},
    {VK_OEM_3, '`'}, {VK_OEM_COMMA, ','}, {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'},
};

Modifiers ModifiersOf(DWORD state) {
  return {.shift = (state & SHIFT_PRESSED) != 0,
          .ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
          .alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0};
}

std::optional<PcKey> NamedKey(const KEY_EVENT_RECORD& event) {
  const WORD virtualKey = event.wVirtualKeyCode;
  if (virtualKey == VK_RETURN && (event.dwControlKeyState & ENHANCED_KEY) != 0) return PcKey::kKeypadEnter;
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
    return static_cast<PcKey>(static_cast<int>(PcKey::kKeypad0) + (virtualKey - VK_NUMPAD0));
  }
  for (const NamedVirtualKey& named : kNamedKeys) {
    if (named.virtualKey == virtualKey) return named.key;
  }
  return std::nullopt;
}

bool IsKeypadDigitKey(PcKey key) {
  return (key >= PcKey::kKeypad0 && key <= PcKey::kKeypad9) || key == PcKey::kKeypadPoint;
}

// The unshifted character of a main-keyboard key, for Ctrl and Alt, which the PC gives one word
// whatever Shift says.
std::optional<char> PlainCharacter(WORD virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<char>(virtualKey - 'A' + 'a');
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<char>(virtualKey);
  for (const CharacterVirtualKey& key : kPunctuationKeys) {
    if (key.virtualKey == virtualKey) return key.plain;
  }
  return std::nullopt;
}

std::optional<std::uint16_t> WordForTyped(wchar_t character) {
  const auto byte = UnicodeToCp437(character);
  if (!byte) return std::nullopt;
  return WordForCharacter(*byte);
}

bool Printable(wchar_t character) { return character >= L' ' && character != 0x7F; }

}  // namespace

std::optional<std::uint16_t> WordForKeyEvent(const KEY_EVENT_RECORD& event) {
  const wchar_t character = event.uChar.UnicodeChar;
  // What Alt and keypad digits composed comes as Alt goes up.
  if (!event.bKeyDown) {
    if (event.wVirtualKeyCode == VK_MENU && character != 0) return WordForTyped(character);
    return std::nullopt;
  }
  const Modifiers modifiers = ModifiersOf(event.dwControlKeyState);
  if (const auto named = NamedKey(event)) {
    // Windows has already weighed NumLock and Shift for the keypad: its code says digit or not.
    const WORD virtualKey = event.wVirtualKeyCode;
    const bool digits = (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) || virtualKey == VK_DECIMAL;
    Modifiers keyModifiers = modifiers;
    if (IsKeypadDigitKey(*named)) keyModifiers.shift = false;
    return WordForKey(*named, keyModifiers, digits);
  }
  // AltGr (Ctrl and Alt together) types the character of a layout's third level.
  const bool altGr = modifiers.ctrl && modifiers.alt && Printable(character);
  if ((modifiers.ctrl || modifiers.alt) && !altGr) {
    const auto plain = PlainCharacter(event.wVirtualKeyCode);
    if (!plain) return std::nullopt;
    return WordForCharacter(static_cast<std::uint8_t>(*plain), modifiers);
  }
  if (!Printable(character)) return std::nullopt;
  return WordForTyped(character);
}
