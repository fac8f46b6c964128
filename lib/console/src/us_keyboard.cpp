/*
 * Builds the keyboard words of a US PC keyboard, as function 00h delivers them. WordForCharacter
 * starts from a character and finds the key that types it in kKeyCaps; WordForKey starts from a
 * named key and also weighs NumLock. Both then let the modifiers choose the scan code and
 * character, and return nothing for a combination that has no word.
 */
#include "console/us_keyboard.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Word(0x1E, 'a') is 0x1E61. The character must lie in 0 to 255, since higher bits would spill
// into the scan code.
std::uint16_t Word(int scan, int character) { return static_cast<std::uint16_t>((scan << 8) | character); }

// Main-keyboard keys in scan-code order, unshifted and shifted.
struct KeyCap {
  int scan;
  char plain;
  char shifted;
};

constexpr KeyCap kKeyCaps[] = {
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},  {0x07, '6', '^'},
    {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'},  {0x0D, '=', '+'},
    {0x10, 'q', 'Q'},  {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'},
    {0x16, 'u', 'U'},  {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},
    {0x31, 'n', 'N'},  {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

const KeyCap* FindKeyCap(char character) {
  for (const KeyCap& cap : kKeyCaps) {
    if (cap.plain == character || cap.shifted == character) return &cap;
  }
  return nullptr;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The unshifted character identifies the key, so 'c' and 'C' both give 0x2E03, and '@' gives the
// word of Ctrl+2, 0x0300.
std::optional<std::uint16_t> CtrlWord(const KeyCap& cap) {
  if (IsLetter(cap.plain)) return Word(cap.scan, cap.plain - 'a' + 1);
  switch (cap.plain) {
    case '2': return Word(0x03, 0x00);
    case '6': return Word(0x07, 0x1E);
    case '-': return Word(0x0C, 0x1F);
    case '[': return Word(0x1A, 0x1B);
    case '\\': return Word(0x2B, 0x1C);
    case ']': return Word(0x1B, 0x1D);
    case ' ': return Word(0x39, ' ');
    default: return std::nullopt;
  }
}

// Letters keep their scan code and lose the character, so Alt+A is 0x1E00. On the top row the
// offset turns 0x02 into 0x78 for 1 and 0x0D into 0x83 for =.
std::optional<std::uint16_t> AltWord(const KeyCap& cap) {
  if (IsLetter(cap.plain)) return Word(cap.scan, 0);
  // The top row from 1 to = has its own scan codes with Alt.
  if (cap.scan >= 0x02 && cap.scan <= 0x0D) return Word(cap.scan + 0x76, 0);
  if (cap.plain == ' ') return Word(0x39, ' ');
  return std::nullopt;
}

// Keypad digit keys: their scan codes, and the navigation key each one also is.
constexpr std::array<int, 10> kKeypadDigitScans = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// Ctrl with a navigation scan code; only six of them exist for function 00h.
std::optional<std::uint16_t> CtrlNavigation(int scan) {
  // Up, Down, Insert, Delete and keypad 5 fall through to the default and give no word with Ctrl.
  switch (scan) {
    case 0x4F: return Word(0x75, 0);
    case 0x4B: return Word(0x73, 0);
    case 0x49: return Word(0x84, 0);
    case 0x51: return Word(0x76, 0);
    case 0x4D: return Word(0x74, 0);
    case 0x47: return Word(0x77, 0);
    default: return std::nullopt;
  }
}

// Alt is tested before Ctrl, so the two together give nothing. Shift is ignored: Shift+Home is
// 0x4700, the same as Home.
std::optional<std::uint16_t> Navigation(int scan, Modifiers m) {
  if (m.alt) return std::nullopt;
  if (m.ctrl) return CtrlNavigation(scan);
  if (scan == 0x4C) return std::nullopt;  // keypad 5 without NumLock types nothing
  return Word(scan, 0);
}

// The index counts from 0 for F1. Each modifier has its own run of ten scan codes, so F1 is 0x3B00
// plain, 0x5400 with Shift, 0x5E00 with Ctrl and 0x6800 with Alt. With several held, Alt wins over
// Ctrl and Ctrl over Shift.
std::optional<std::uint16_t> FunctionKey(int index, Modifiers m) {
  if (index >= 10) return std::nullopt;  // F11 and F12 are never delivered
  if (m.alt) return Word(0x68 + index, 0);
  if (m.ctrl) return Word(0x5E + index, 0);
  if (m.shift) return Word(0x54 + index, 0);
  return Word(0x3B + index, 0);
}

}  // namespace

std::optional<std::uint16_t> WordForCharacter(std::uint8_t character, Modifiers m) {
  // Characters above ASCII have no key in the table, so the word is the bare character with scan
  // code 0, whatever the modifiers.
  if (character >= 128) return character;
  // Control characters belong to named keys such as Enter and Tab, which go through WordForKey.
  if (character < 32 || character == 127) return std::nullopt;
  const KeyCap* cap = FindKeyCap(static_cast<char>(character));
  if (cap == nullptr) return std::nullopt;
  if (m.ctrl && m.alt) return std::nullopt;
  if (m.ctrl) return CtrlWord(*cap);
  if (m.alt) return AltWord(*cap);
  // Shift needs no test because the character already shows it: 'a' gives 0x1E61 and 'A' gives
  // 0x1E41.
  return Word(cap->scan, character);
}

std::optional<std::uint16_t> WordForKey(PcKey key, Modifiers m, bool numLock) {
  switch (key) {
    case PcKey::kEsc: return m.alt ? std::nullopt : std::optional<std::uint16_t>(Word(0x01, 0x1B));
    case PcKey::kBackspace:
      if (m.alt) return std::nullopt;
      return m.ctrl ? Word(0x0E, 0x7F) : Word(0x0E, 0x08);
    case PcKey::kTab:
      if (m.alt || m.ctrl) return std::nullopt;
      return m.shift ? Word(0x0F, 0x00) : Word(0x0F, 0x09);
    case PcKey::kEnter:
    case PcKey::kKeypadEnter:
      if (m.alt) return std::nullopt;
      return m.ctrl ? Word(0x1C, 0x0A) : Word(0x1C, 0x0D);
    case PcKey::kSpace: return Word(0x39, ' ');
    case PcKey::kInsert: return Navigation(0x52, m);
    case PcKey::kDelete: return Navigation(0x53, m);
    case PcKey::kHome: return Navigation(0x47, m);
    case PcKey::kEnd: return Navigation(0x4F, m);
    case PcKey::kPageUp: return Navigation(0x49, m);
    case PcKey::kPageDown: return Navigation(0x51, m);
    case PcKey::kUp: return Navigation(0x48, m);
    case PcKey::kDown: return Navigation(0x50, m);
    case PcKey::kLeft: return Navigation(0x4B, m);
    case PcKey::kRight: return Navigation(0x4D, m);
    case PcKey::kKeypadPoint:
      // Shift reverses NumLock, so exactly one of the two must be on for the point to be typed.
      // Ctrl or Alt always selects the Delete side.
      if (numLock != m.shift && !m.ctrl && !m.alt) return Word(0x53, '.');
      return Navigation(0x53, m);
    case PcKey::kKeypadMinus: return m.alt ? std::nullopt : std::optional<std::uint16_t>(Word(0x4A, '-'));
    case PcKey::kKeypadPlus: return m.alt ? std::nullopt : std::optional<std::uint16_t>(Word(0x4E, '+'));
    case PcKey::kKeypadStar: return m.alt ? std::nullopt : std::optional<std::uint16_t>(Word(0x37, '*'));
    case PcKey::kKeypadSlash: return m.alt ? std::nullopt : std::optional<std::uint16_t>(Word(0x35, '/'));
    default: break;
  }
  if (key >= PcKey::kF1 && key <= PcKey::kF12) {
    return FunctionKey(static_cast<int>(key) - static_cast<int>(PcKey::kF1), m);
  }
  // Whatever reaches this line is taken for a keypad digit and indexes the table unchecked, so a
  // new PcKey needs a case above. Keypad 7 finds 0x47 and gives 0x4737 as a digit or 0x4700 as
  // Home.
  const int digit = static_cast<int>(key) - static_cast<int>(PcKey::kKeypad0);
  const int scan = kKeypadDigitScans[static_cast<std::size_t>(digit)];
  if (numLock != m.shift && !m.ctrl && !m.alt) return Word(scan, '0' + digit);
  return Navigation(scan, m);
}
