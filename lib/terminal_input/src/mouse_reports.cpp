/*
 * Turns the numbers of a terminal's mouse report into a MouseReport with cells counted from 0, or
 * into nothing. Both entry points share one decoder; the offset form first takes 32 off its button
 * code and shows a release only by button bits 3.
 */
#include "mouse_reports.h"
#include <optional>

namespace {

constexpr int kButtonBits = 3;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kExtraButtonsBit = 128;  // buttons 8-11, which the PC mouse lacks
constexpr int kNoButton = 3;

MouseReport::Button ButtonOf(int bits) {
  switch (bits & kButtonBits) {
    case 0: return MouseReport::Button::kLeft;
    case 1: return MouseReport::Button::kMiddle;
    case 2: return MouseReport::Button::kRight;
    default: return MouseReport::Button::kNone;
  }
}

std::optional<MouseReport> Report(int code, int column, int row, bool released) {
  if (column < 1 || row < 1 || code < 0 || (code & kExtraButtonsBit) != 0) return std::nullopt;
  MouseReport report;
  report.column = column - 1;
  report.row = row - 1;
  report.button = ButtonOf(code);
  // Tested before motion, since a wheel code's low bits are a direction: 65 is 64 + 1, a notch
  // down, not the middle button.
  if ((code & kWheelBit) != 0) {
    // Wheel buttons 6 and 7 scroll sideways: only the position counts.
    const int notch = code & kButtonBits;
    report.action = notch == 0   ? MouseReport::Action::kWheelUp
                    : notch == 1 ? MouseReport::Action::kWheelDown
                                 : MouseReport::Action::kMove;
    report.button = MouseReport::Button::kNone;
  } else if ((code & kMotionBit) != 0) {
    report.action = MouseReport::Action::kMove;
  } else {
    // Code 3 names no button, so it is a release even when released is false.
    report.action =
        released || (code & kButtonBits) == kNoButton ? MouseReport::Action::kRelease : MouseReport::Action::kPress;
  }
  return report;
}

}  // namespace

std::optional<MouseReport> SgrMouseReport(int button, int column, int row, bool released) {
  return Report(button, column, row, released);
}

std::optional<MouseReport> OffsetMouseReport(int buttonPlus32, int column, int row) {
  return Report(buttonPlus32 - 32, column, row, false);
}
