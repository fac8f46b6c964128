/*
 * Turns a key decoded by libtermkey into a PC keyboard word, with the scan code in the high byte
 * and the character in the low one. KeyboardWordFor chooses the path by key type: characters pass
 * through code page 437 to WordForCharacter, named and function keys become a PcKey for
 * WordForKey. The erase keys are settled here instead, by comparing the byte received with the
 * terminal's erase character. An empty result means the key has no word.
 */
#include "termkey_words.h"

#include "console/cp437.h"
#include "console/us_keyboard.h"

namespace {

constexpr std::uint16_t kBackspace = 0x0E08;
constexpr std::uint16_t kCtrlBackspace = 0x0E7F;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kCtrlH = 0x08;

Modifiers ModifiersOf(const TermKeyKey& key) {
  return {(key.modifiers & TERMKEY_KEYMOD_SHIFT) != 0, (key.modifiers & TERMKEY_KEYMOD_CTRL) != 0,
          (key.modifiers & TERMKEY_KEYMOD_ALT) != 0};
}

// The two bytes that a Backspace key may send, and one of them with Ctrl.
std::optional<std::uint16_t> EraseByte(std::uint8_t byte, std::uint8_t eraseCharacter, Modifiers m) {
  if (m.alt) return std::nullopt;
  // With an erase character of 0x7F, DEL gives 0x0E08 and ^H gives 0x0E7F; with 0x08 the two
  // change places.
  return byte == eraseCharacter ? kBackspace : kCtrlBackspace;
}

std::optional<std::uint16_t> Character(const TermKeyKey& key, std::uint8_t eraseCharacter) {
  Modifiers m = ModifiersOf(key);
  // Shift is already in the character; the PC has no separate word for it.
  m.shift = false;
  // The byte 0x08 arrives as Ctrl with 'h', so it must be caught before WordForCharacter makes it
  // Ctrl+H, 0x2308. Ctrl is part of the byte here, hence the empty modifiers.
  if (key.code.codepoint == 'h' && m.ctrl && !m.alt) return EraseByte(kCtrlH, eraseCharacter, {});
  const auto byte = UnicodeToCp437(static_cast<char32_t>(key.code.codepoint));
  if (!byte) return std::nullopt;
  return WordForCharacter(*byte, m);
}

std::optional<PcKey> PcKeyFor(TermKeySym sym) {
  switch (sym) {
    case TERMKEY_SYM_TAB: return PcKey::kTab;
    case TERMKEY_SYM_ENTER: return PcKey::kEnter;
    case TERMKEY_SYM_ESCAPE: return PcKey::kEsc;
    case TERMKEY_SYM_SPACE: return PcKey::kSpace;
    case TERMKEY_SYM_UP: return PcKey::kUp;
    case TERMKEY_SYM_DOWN: return PcKey::kDown;
    case TERMKEY_SYM_LEFT: return PcKey::kLeft;
    case TERMKEY_SYM_RIGHT: return PcKey::kRight;
    case TERMKEY_SYM_BEGIN: return PcKey::kKeypad5;
    case TERMKEY_SYM_INSERT: return PcKey::kInsert;
    case TERMKEY_SYM_DELETE: return PcKey::kDelete;
    // VT220-style keyboards send Find and Select from the keys where a PC has Home and End.
    case TERMKEY_SYM_FIND:
    case TERMKEY_SYM_HOME: return PcKey::kHome;
    case TERMKEY_SYM_SELECT:
    case TERMKEY_SYM_END: return PcKey::kEnd;
    case TERMKEY_SYM_PAGEUP: return PcKey::kPageUp;
    case TERMKEY_SYM_PAGEDOWN: return PcKey::kPageDown;
    case TERMKEY_SYM_KPENTER: return PcKey::kKeypadEnter;
    case TERMKEY_SYM_KPPLUS: return PcKey::kKeypadPlus;
    case TERMKEY_SYM_KPMINUS: return PcKey::kKeypadMinus;
    case TERMKEY_SYM_KPMULT: return PcKey::kKeypadStar;
    case TERMKEY_SYM_KPDIV: return PcKey::kKeypadSlash;
    case TERMKEY_SYM_KPPERIOD: return PcKey::kKeypadPoint;
    default: break;
  }
  if (sym >= TERMKEY_SYM_KP0 && sym <= TERMKEY_SYM_KP9) {
    // Relies on both enumerations listing the keypad digits consecutively from 0 to 9.
    return static_cast<PcKey>(static_cast<int>(PcKey::kKeypad0) + (sym - TERMKEY_SYM_KP0));
  }
  return std::nullopt;
}

std::optional<std::uint16_t> KeySym(const TermKeyKey& key, std::uint8_t eraseCharacter) {
  const Modifiers m = ModifiersOf(key);
  if (key.code.sym == TERMKEY_SYM_DEL) {
    // An explicit Ctrl decides the matter, whatever the erase character is.
    if (m.ctrl) return m.alt ? std::nullopt : std::optional<std::uint16_t>(kCtrlBackspace);
    return EraseByte(kDelete, eraseCharacter, m);
  }
  if (key.code.sym == TERMKEY_SYM_BACKSPACE) {
    if (m.alt) return std::nullopt;
    return m.ctrl ? kCtrlBackspace : kBackspace;
  }
  const auto pcKey = PcKeyFor(key.code.sym);
  if (!pcKey) return std::nullopt;
  // Application keypad mode: the terminal sends keypad codes only for keys that type digits.
  const bool keypadDigits = key.code.sym >= TERMKEY_SYM_KP0 && key.code.sym <= TERMKEY_SYM_KPPERIOD;
  // As the numLock argument, true makes keypad 7 the digit, 0x4737, where false would make it
  // Home, 0x4700.
  return WordForKey(*pcKey, m, keypadDigits);
}

}  // namespace

std::optional<std::uint16_t> KeyboardWordFor(const TermKeyKey& key, std::uint8_t eraseCharacter) {
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE: return Character(key, eraseCharacter);
    case TERMKEY_TYPE_KEYSYM: return KeySym(key, eraseCharacter);
    case TERMKEY_TYPE_FUNCTION:
      // The bound keeps the sum below within kF1 to kF12; a higher number would name some other
      // PcKey.
      if (key.code.number < 1 || key.code.number > 12) return std::nullopt;
      return WordForKey(static_cast<PcKey>(static_cast<int>(PcKey::kF1) + key.code.number - 1), ModifiersOf(key));
    default: return std::nullopt;
  }
}
