#pragma once
// What a terminal answers to the program's queries, as the input decoder reads it among the keys.

#include <cstdint>

struct TerminalAnswer {
  enum class Kind : std::uint8_t {
    kDeviceAttributes,  // "CSI ? ... c": every terminal of the VT100 line answers this one
    kKeyboardFlags,     // "CSI ? flags u": the terminal has the kitty keyboard protocol
    kModeState,         // "CSI ? mode ; state $ y": whether the terminal knows a private mode
  };
  Kind kind = Kind::kDeviceAttributes;
  int mode = 0;   // kModeState: the mode asked about
  int value = 0;  // kKeyboardFlags: the flags; kModeState: 1 or 2 set or reset, 3 or 4 for good, 0 unknown
};
