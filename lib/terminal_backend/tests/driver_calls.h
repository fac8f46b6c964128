#pragma once
// Driver calls as the mouse layer makes them, for tests that feed a MouseDriver directly.

#include "console/mouse_driver.h"

// Reset, and the ranges of the 80x25 picture.
inline void StartDriver(MouseDriver& mouse) {
  for (MouseRegisters r : {MouseRegisters{0}, MouseRegisters{7, 0, 0, 632}, MouseRegisters{8, 0, 0, 192}})
    mouse.Call(r);
}

inline MouseRegisters Query(MouseDriver& mouse, std::uint16_t function, std::uint16_t bx = 0) {
  MouseRegisters r{function, bx};
  mouse.Call(r);
  return r;
}
