#include "console/mouse_driver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

std::uint16_t Word(int value) { return static_cast<std::uint16_t>(value); }
int Signed(std::uint16_t value) { return static_cast<std::int16_t>(value); }

// The "button" whose press count is the wheel's notches.
constexpr std::uint16_t kWheelQuery = 0xFFFF;

}  // namespace

void MouseDriver::Reset() {
  minX_ = 0;
  maxX_ = 639;
  minY_ = 0;
  maxY_ = 199;
  x_ = 320;
  y_ = 96;
  presses_ = {};
  releases_ = {};
  motionX_ = 0;
  motionY_ = 0;
  wheel_ = 0;
  pressUnseen_ = {};
  moveUnseen_ = false;
  showCounter_ = -1;
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, minX_, maxX_);
  y_ = std::clamp(y, minY_, maxY_);
}

void MouseDriver::Call(MouseRegisters& r) {
  switch (r.ax) {
    case 0x00:
      if (!installed_) {
        r.ax = 0;
        return;
      }
      Reset();
      started_ = true;
      r.ax = 0xFFFF;
      r.bx = 2;
      return;
    case 0x01:
      if (showCounter_ < 0) ++showCounter_;
      return;
    case 0x02: --showCounter_; return;
    case 0x03:
      moveUnseen_ = false;
      r.bx = Word(static_cast<int>(buttons_));
      r.cx = Word(x_);
      r.dx = Word(y_);
      return;
    case 0x04: MoveTo(Signed(r.cx), Signed(r.dx)); return;
    case 0x05:
      if (r.bx == kWheelQuery) {
        r.bx = Word(wheel_);
        wheel_ = 0;
        return;
      }
      [[fallthrough]];
    case 0x06: {
      const std::size_t button = r.bx & 1u;
      auto& counts = r.ax == 0x05 ? presses_ : releases_;
      // Asking for either count of a button is looking at its press: the screen saver, which
      // ends on a release, leaves the press count for the dialog.
      pressUnseen_[button] = false;
      r.ax = Word(static_cast<int>(buttons_));
      r.bx = counts[button];
      r.cx = Word(x_);
      r.dx = Word(y_);
      counts[button] = 0;
      return;
    }
    case 0x07:
      minX_ = std::min(Signed(r.cx), Signed(r.dx));
      maxX_ = std::max(Signed(r.cx), Signed(r.dx));
      MoveTo(x_, y_);
      return;
    case 0x08:
      minY_ = std::min(Signed(r.cx), Signed(r.dx));
      maxY_ = std::max(Signed(r.cx), Signed(r.dx));
      MoveTo(x_, y_);
      return;
    case 0x0B:
      moveUnseen_ = false;
      r.cx = Word(motionX_);
      r.dx = Word(motionY_);
      motionX_ = 0;
      motionY_ = 0;
      return;
    default: return;
  }
}

void MouseDriver::PointerMovedToCell(int column, int row) {
  const int oldX = x_;
  const int oldY = y_;
  MoveTo(column * kPixelsPerCell, row * kPixelsPerCell);
  // The counters are in the device's own units; any change is what matters to callers.
  motionX_ += x_ - oldX;
  motionY_ += y_ - oldY;
  if (x_ != oldX || y_ != oldY) moveUnseen_ = true;
}

void MouseDriver::ButtonChanged(Button button, bool down) {
  const unsigned bit = 1u << button;
  const bool wasDown = (buttons_ & bit) != 0;
  if (down == wasDown) return;
  // A press or release carries the position it happened at: counting it is seeing that.
  moveUnseen_ = false;
  if (down) {
    buttons_ |= bit;
    ++presses_[button];
    pressUnseen_[button] = true;
  } else {
    buttons_ &= ~bit;
    ++releases_[button];
  }
}

void MouseDriver::ButtonLifted(Button button) { buttons_ &= ~(1u << button); }

void MouseDriver::WheelMoved(int notches) { wheel_ = std::clamp(wheel_ + notches, -32768, 32767); }

bool MouseDriver::EventsPending() const {
  return presses_[0] != 0 || presses_[1] != 0 || releases_[0] != 0 || releases_[1] != 0 || motionX_ != 0 ||
         motionY_ != 0 || wheel_ != 0;
}

bool MouseDriver::ButtonEventUnseen() const {
  return started_ && (pressUnseen_[0] || pressUnseen_[1] || releases_[0] != 0 || releases_[1] != 0);
}
