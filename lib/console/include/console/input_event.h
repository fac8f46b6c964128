#pragma once
// What the terminal's input decoder hands on, one event per key or mouse report, in the order the
// terminal sent them. Coordinates are the terminal's own cells; where they fall in the picture is
// for the backend to say, since the terminal may show the picture with an offset.

#include <cstdint>
#include <variant>

struct MouseReport {
  enum class Action : std::uint8_t { kMove, kPress, kRelease, kWheelUp, kWheelDown };
  enum class Button : std::uint8_t { kNone, kLeft, kMiddle, kRight };
  Action action = Action::kMove;
  Button button = Button::kNone;
  int column = 0;  // 0-based terminal cell; -1 where the report cannot say
  int row = 0;
  // The old form's coordinates are a byte each and wrap at 256: on a terminal that large a
  // small coordinate may stand for one 256 further.
  bool coordinatesWrap = false;
};

// A PC keyboard word (scan code in the high byte, character in the low byte), or a mouse report.
using InputEvent = std::variant<std::uint16_t, MouseReport>;
