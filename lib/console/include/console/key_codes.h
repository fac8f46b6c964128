#pragma once
// Key codes: one signed 16-bit number per keystroke, made from the keyboard word.

#include <cstdint>

using KeyCode = std::int16_t;

// The codes that the dialogs compare against.
namespace key {
inline constexpr KeyCode kNone = 0;
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kTab = 9;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEsc = 27;
inline constexpr KeyCode kSpace = 32;
inline constexpr KeyCode kShiftTab = 309;
inline constexpr KeyCode kCtrlBackspace = 408;
inline constexpr KeyCode kCtrlEnter = 413;
inline constexpr KeyCode kInsert = 600;
inline constexpr KeyCode kEnd = 601;
inline constexpr KeyCode kDown = 602;
inline constexpr KeyCode kPageDown = 603;
inline constexpr KeyCode kLeft = 604;
inline constexpr KeyCode kRight = 606;
inline constexpr KeyCode kHome = 607;
inline constexpr KeyCode kUp = 608;
inline constexpr KeyCode kPageUp = 609;
inline constexpr KeyCode kF1 = 701;
inline constexpr KeyCode kF3 = 703;
constexpr KeyCode Ctrl(char capital) { return static_cast<KeyCode>(400 + capital); }
constexpr KeyCode Alt(char capital) { return static_cast<KeyCode>(500 + capital); }

// A character that came in a paste: text for a text field, never a command, and nothing to the
// dialogs that read no text, which know no such code.
inline constexpr KeyCode kPastedBase = 1000;
constexpr bool IsPasted(KeyCode code) { return code >= kPastedBase + kSpace && code < kPastedBase + 256; }
constexpr char PastedCharacter(KeyCode code) { return static_cast<char>(code - kPastedBase); }
}  // namespace key

// For a text field: a pasted character as the character typed (never one of the control keys,
// which are below 32), any other code as it is.
constexpr KeyCode TypedCharacter(KeyCode code) {
  return key::IsPasted(code) ? static_cast<KeyCode>(static_cast<std::uint8_t>(key::PastedCharacter(code))) : code;
}

// The keyboard word of a pasted character (code page 437, 32 and above): a scan code that no key
// has, since the PC keyboard service gives none above 0x84.
inline constexpr std::uint8_t kPastedScanCode = 0xFF;
constexpr std::uint16_t PastedWord(std::uint8_t character) {
  return static_cast<std::uint16_t>(kPastedScanCode << 8 | character);
}

// Pure: the KeyCode of any keyboard word.
KeyCode TranslateKey(std::uint16_t word);
// Removes and translates a waiting keystroke; 0 at once when none waits.
KeyCode PollKey();
// Removes every waiting keystroke without translating it.
void FlushKeyboard();
