#pragma once
// The mouse driver interface: one call with the function number in ax and arguments in bx, cx, dx.
// Functions: 0 reset, 1 show, 2 hide, 3 position and buttons, 4 set position, 5 press count,
// 6 release count, 7 horizontal range, 8 vertical range, 0Bh motion counters. Function 5 with
// bx = FFFFh answers the wheel's notches since the last such call in bx (signed, negative up).

#include <array>
#include <cstdint>

struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};

inline constexpr int kPixelsPerCell = 8;

// The driver's state. Backends feed it what the pointing device did; MouseDriverCall reads it.
class MouseDriver {
 public:
  enum Button { kLeft = 0, kRight = 1 };

  void Call(MouseRegisters& registers);

  // A console without a pointing device answers function 0 with "not installed".
  void SetInstalled(bool installed) { installed_ = installed; }

  // What the device did: the pointer reached a cell (0-based), a button went down or up.
  void PointerMovedToCell(int column, int row);
  void ButtonChanged(Button button, bool down);
  // The button is up, but it was let go where the program cannot see (outside the picture, or
  // while the picture is not shown): no release is counted, so that nothing is clicked.
  void ButtonLifted(Button button);
  // The wheel turned that many notches (negative: up).
  void WheelMoved(int notches);

  // Whether the program has seen everything the device did: each press or release counted
  // (function 5 or 6 for its button) and the last movement read (function 3 or 0Bh). A program
  // that has not started the driver (function 0) reads nothing, so for it nothing waits.
  bool Settled() const { return !ButtonEventUnseen() && !(started_ && moveUnseen_); }
  bool ButtonEventUnseen() const;

  // A press, release or movement that no query has read yet.
  bool EventsPending() const;
  bool PointerShown() const { return showCounter_ == 0; }
  int PointerColumn() const { return x_ / kPixelsPerCell; }
  int PointerRow() const { return y_ / kPixelsPerCell; }

 private:
  void Reset();
  void MoveTo(int x, int y);

  int x_ = 320;
  int y_ = 96;
  int minX_ = 0;
  int maxX_ = 639;
  int minY_ = 0;
  int maxY_ = 199;
  unsigned buttons_ = 0;
  std::array<std::uint16_t, 2> presses_{};
  std::array<std::uint16_t, 2> releases_{};
  int motionX_ = 0;
  int motionY_ = 0;
  int wheel_ = 0;
  std::array<bool, 2> pressUnseen_{};
  bool moveUnseen_ = false;
  int showCounter_ = -1;
  bool installed_ = true;
  bool started_ = false;
};
