/*
 * Derives presses, releases, movements and wheel notches from console mouse events. The console
 * sends the state of the buttons, not what changed, so each event that is not a wheel turn is
 * compared with the state kept from the one before, then replaces it.
 */
#include "windows_console/console_mouse.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct ButtonBit {
  DWORD bit;
  MouseReport::Button button;
};

constexpr ButtonBit kButtons[] = {
    {FROM_LEFT_1ST_BUTTON_PRESSED, MouseReport::Button::kLeft},
    {RIGHTMOST_BUTTON_PRESSED, MouseReport::Button::kRight},
    {FROM_LEFT_2ND_BUTTON_PRESSED, MouseReport::Button::kMiddle},
};

// Other buttons are masked out, so an event in which only they change is reported as a movement.
constexpr DWORD kButtonBits = FROM_LEFT_1ST_BUTTON_PRESSED | RIGHTMOST_BUTTON_PRESSED | FROM_LEFT_2ND_BUTTON_PRESSED;

MouseReport ReportAt(const COORD& position, MouseReport::Action action,
                     MouseReport::Button button = MouseReport::Button::kNone) {
  MouseReport report;
  report.action = action;
  report.button = button;
  report.column = position.X;
  report.row = position.Y;
  return report;
}

}  // namespace

void ConsoleMouse::Translate(const MOUSE_EVENT_RECORD& event, std::vector<MouseReport>& reports) {
  // Both wheel cases return before buttons_ is touched, so a turn of the wheel neither presses nor
  // releases anything.
  if ((event.dwEventFlags & MOUSE_HWHEELED) != 0) return;
  if ((event.dwEventFlags & MOUSE_WHEELED) != 0) {
    // The high word is the turn, positive away from the user, in steps of WHEEL_DELTA; a finer
    // wheel's smaller step still counts as a notch.
    const int delta = static_cast<SHORT>(HIWORD(event.dwButtonState));
    // A delta of 240 gives 2 notches; 40 divides to 0 and is raised to 1.
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    const auto action = delta > 0 ? MouseReport::Action::kWheelUp : MouseReport::Action::kWheelDown;
    for (int notch = 0; notch < notches; ++notch) reports.push_back(ReportAt(event.dwMousePosition, action));
    return;
  }
  const DWORD buttons = event.dwButtonState & kButtonBits;
  // With left held (1) and now left and right (3), the difference is 2: a press of the right
  // button alone.
  const DWORD changed = buttons ^ buttons_;
  buttons_ = buttons;
  if (changed == 0) {
    reports.push_back(ReportAt(event.dwMousePosition, MouseReport::Action::kMove));
    return;
  }
  // Buttons that change in the same event give a report each, in the table's order.
  for (const ButtonBit& button : kButtons) {
    if ((changed & button.bit) == 0) continue;
    const bool down = (buttons & button.bit) != 0;
    reports.push_back(ReportAt(event.dwMousePosition,
                               down ? MouseReport::Action::kPress : MouseReport::Action::kRelease, button.button));
  }
}
