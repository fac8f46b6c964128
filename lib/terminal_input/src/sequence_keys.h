#pragma once
// The PC keyboard word for a key that a terminal sends as a control sequence: CSI (ESC [) or
// SS3 (ESC O) with its numeric parameters and final byte. The modifiers travel as xterm puts
// them, one parameter holding 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).

#include <cstdint>
#include <optional>
#include <span>

#include "console/us_keyboard.h"

// What xterm's modifier parameter says (0 and 1 mean none).
Modifiers ModifiersOfParameter(int parameter);

// A character code with modifiers, as the extended key reports give them ("CSI code ; m u" and
// xterm's modifyOtherKeys "CSI 27 ; m ; code ~").
std::optional<std::uint16_t> WordForCodepoint(int code, Modifiers modifiers);

// alt: an Esc came before the sequence (Alt as old terminals send it).
std::optional<std::uint16_t> WordForCsi(char final, std::span<const int> parameters, bool alt);
std::optional<std::uint16_t> WordForSs3(char final, std::span<const int> parameters, bool alt);
