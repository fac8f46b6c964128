#pragma once
// A one-line message in a framed, shadowed box centred on the screen; waits for a key or a
// mouse button action and leaves the box on the screen. A message longer than 72 characters,
// the most that the box and its shadow can show, is cut to 72.

#include <cstdint>
#include <string_view>

void MessageBox(std::string_view message, std::uint8_t textColor, std::uint8_t frameColor, std::uint8_t background);
