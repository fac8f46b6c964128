#include "sequence_keys.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "console/cp437.h"

namespace {

constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;
constexpr int kMetaBit = 8;
constexpr int kModifyOtherKeys = 27;

int Parameter(std::span<const int> parameters, std::size_t index) {
  return index < parameters.size() ? parameters[index] : 0;
}

Modifiers WithAlt(Modifiers m, bool alt) {
  m.alt = m.alt || alt;
  return m;
}

// Final bytes that CSI and SS3 share: cursor keys, keypad 5 and F1-F4.
std::optional<PcKey> CursorOrFunctionKey(char final) {
  switch (final) {
    case 'A': return PcKey::kUp;
    case 'B': return PcKey::kDown;
    case 'C': return PcKey::kRight;
    case 'D': return PcKey::kLeft;
    case 'H': return PcKey::kHome;
    case 'F': return PcKey::kEnd;
    case 'E': return PcKey::kKeypad5;
    case 'P': return PcKey::kF1;
    case 'Q': return PcKey::kF2;
    case 'R': return PcKey::kF3;
    case 'S': return PcKey::kF4;
    default: return std::nullopt;
  }
}

// The VT220 numbers of "CSI number ~" (and rxvt's 7 and 8 for Home and End).
std::optional<PcKey> NumberedKey(int number) {
  switch (number) {
    case 1:
    case 7: return PcKey::kHome;
    case 2: return PcKey::kInsert;
    case 3: return PcKey::kDelete;
    case 4:
    case 8: return PcKey::kEnd;
    case 5: return PcKey::kPageUp;
    case 6: return PcKey::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<PcKey>(static_cast<int>(PcKey::kF6) + number - 17);
    case 23: return PcKey::kF11;
    case 24: return PcKey::kF12;
    default: return std::nullopt;
  }
}

// rxvt marks the modifiers of a numbered key by its final byte instead of a parameter.
std::optional<Modifiers> ModifiersOfNumberedFinal(char final, int parameter) {
  switch (final) {
    case '~': return ModifiersOfParameter(parameter);
    case '$': return Modifiers{.shift = true};
    case '^': return Modifiers{.ctrl = true};
    case '@': return Modifiers{.shift = true, .ctrl = true};
    default: return std::nullopt;
  }
}

// The application keypad's SS3 finals.
std::optional<PcKey> KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<PcKey>(static_cast<int>(PcKey::kKeypad0) + (final - 'p'));
  switch (final) {
    case 'M': return PcKey::kKeypadEnter;
    case 'j': return PcKey::kKeypadStar;
    case 'k': return PcKey::kKeypadPlus;
    case 'm': return PcKey::kKeypadMinus;
    case 'n': return PcKey::kKeypadPoint;
    case 'o': return PcKey::kKeypadSlash;
    default: return std::nullopt;
  }
}

}  // namespace

Modifiers ModifiersOfParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & kShiftBit) != 0, (bits & kCtrlBit) != 0, (bits & (kAltBit | kMetaBit)) != 0};
}

std::optional<std::uint16_t> WordForCodepoint(int code, Modifiers m) {
  switch (code) {
    case 9: return WordForKey(PcKey::kTab, m);
    case 13: return WordForKey(PcKey::kEnter, m);
    case 27: return WordForKey(PcKey::kEsc, m);
    case 127: return WordForKey(PcKey::kBackspace, m);
    default: break;
  }
  if (code < 0x20) return std::nullopt;
  // Shift is in the character; a report that gives Shift with a small letter means the capital.
  if (m.shift && code >= 'a' && code <= 'z') code -= 'a' - 'A';
  m.shift = false;
  const auto byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (!byte) return std::nullopt;
  return WordForCharacter(*byte, m);
}

std::optional<std::uint16_t> WordForCsi(char final, std::span<const int> parameters, bool alt) {
  if (final == 'u')
    return WordForCodepoint(Parameter(parameters, 0), WithAlt(ModifiersOfParameter(Parameter(parameters, 1)), alt));
  if (final == 'Z') return WordForKey(PcKey::kTab, WithAlt(Modifiers{.shift = true}, alt));
  if (const auto key = CursorOrFunctionKey(final)) {
    return WordForKey(*key, WithAlt(ModifiersOfParameter(Parameter(parameters, 1)), alt));
  }
  const int number = Parameter(parameters, 0);
  if (final == '~' && number == kModifyOtherKeys) {
    return WordForCodepoint(Parameter(parameters, 2), WithAlt(ModifiersOfParameter(Parameter(parameters, 1)), alt));
  }
  const auto modifiers = ModifiersOfNumberedFinal(final, Parameter(parameters, 1));
  const auto key = NumberedKey(number);
  if (!modifiers || !key) return std::nullopt;
  return WordForKey(*key, WithAlt(*modifiers, alt));
}

std::optional<std::uint16_t> WordForSs3(char final, std::span<const int> parameters, bool alt) {
  // Old xterms put the modifier parameter alone after SS3 ("ESC O 5 P").
  const Modifiers m = WithAlt(ModifiersOfParameter(parameters.empty() ? 0 : parameters.back()), alt);
  if (const auto key = CursorOrFunctionKey(final)) return WordForKey(*key, m);
  // The terminal sends keypad codes only in application keypad mode, for keys that type digits.
  if (const auto key = KeypadKey(final)) return WordForKey(*key, m, true);
  return std::nullopt;
}
