/*
 * Offers the mouse to the program in text cells, on top of a driver that is called through
 * registers and works in pixels. Call passes a function number and arguments to MouseDriver and
 * returns the registers it answered in. The active console state's MouseLayer is shared by all of
 * this: InitMouse sets mousePresent, without which the other calls do nothing or return a neutral
 * value, and the cell size used for conversion. Reading a count, the motion or the wheel also
 * clears it in the driver.
 */
#include "console/mouse.h"
#include <cstdint>

#include "console/backend.h"
#include "console/mouse_driver_call.h"
#include "console_state.h"

namespace {

ConsoleState::MouseLayer& Layer() { return ActiveConsoleState().mouseLayer; }

MouseRegisters Call(std::uint16_t function, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  MouseRegisters registers{function, bx, cx, dx};
  MouseDriverCall(registers);
  return registers;
}

void SetPosition(std::int16_t column, std::int16_t row) {
  const ConsoleState::MouseLayer& layer = Layer();
  // Cells become pixels: column 10 at a width of 8 gives 80. Passing through int16_t keeps the
  // sign, which the driver reads back before clamping.
  Call(4, 0, static_cast<std::uint16_t>(static_cast<std::int16_t>(column * layer.cellWidth)),
       static_cast<std::uint16_t>(static_cast<std::int16_t>(row * layer.cellHeight)));
}

}  // namespace

bool InitMouse() {
  ConsoleState::MouseLayer& layer = Layer();
  // Done before the reset, which leaves the driver's pointer hidden; pointerShown has to agree
  // with that.
  if (layer.mousePresent) HideMouse();
  if (Call(0).ax != 0) {
    layer.mousePresent = true;
    // The limits are the first pixels of the last cells: 632 / 8 = 79 and 192 / 8 = 24.
    Call(7, 0, 0, 632);
    Call(8, 0, 0, 192);
  }
  layer.cellWidth = 8;
  layer.cellHeight = 8;
  return layer.mousePresent;
}

void ShowMouse() {
  ConsoleState::MouseLayer& layer = Layer();
  if (!layer.mousePresent || layer.pointerShown) return;
  Call(1);
  layer.pointerShown = true;
}

void HideMouse() {
  ConsoleState::MouseLayer& layer = Layer();
  // The driver counts each hide, so a second one in a row would need two shows to undo; the flag
  // keeps the calls paired.
  if (!layer.mousePresent || !layer.pointerShown) return;
  Call(2);
  layer.pointerShown = false;
}

std::int16_t GetMouseColumn() {
  if (!Layer().mousePresent) return -1;
  return static_cast<std::int16_t>(Call(3).cx / Layer().cellWidth);
}

std::int16_t GetMouseRow() {
  if (!Layer().mousePresent) return -1;
  return static_cast<std::int16_t>(Call(3).dx / Layer().cellHeight);
}

void SetMouseColumn(std::int16_t column) {
  if (!Layer().mousePresent) return;
  // The driver sets both coordinates at once, so the current row is read and written back.
  SetPosition(column, GetMouseRow());
}

void SetMouseRow(std::int16_t row) {
  if (!Layer().mousePresent) return;
  SetPosition(GetMouseColumn(), row);
}

bool IsLeftButtonDown() { return Layer().mousePresent && (Call(3).bx & 1u) != 0; }

bool IsRightButtonDown() { return Layer().mousePresent && (Call(3).bx & 2u) != 0; }

std::uint16_t LeftPressCount() { return Layer().mousePresent ? Call(5, 0).bx : 0; }

std::uint16_t RightPressCount() { return Layer().mousePresent ? Call(5, 1).bx : 0; }

std::uint16_t LeftReleaseCount() { return Layer().mousePresent ? Call(6, 0).bx : 0; }

std::uint16_t RightReleaseCount() { return Layer().mousePresent ? Call(6, 1).bx : 0; }

std::uint16_t ReleaseCount() {
  if (!Layer().mousePresent) return 0;
  const std::uint16_t left = Call(6, 0).bx;
  const std::uint16_t right = Call(6, 1).bx;
  return static_cast<std::uint16_t>(left + right);
}

bool MouseMoved() {
  if (!Layer().mousePresent) return false;
  const MouseRegisters r = Call(0x0B);
  return r.cx != 0 || r.dx != 0;
}

std::int16_t WheelNotches() {
  if (!Layer().mousePresent) return 0;
  // 0xFFFF in place of a button asks for the wheel; the cast restores the sign, negative for
  // upward notches.
  return static_cast<std::int16_t>(Call(5, 0xFFFF).bx);
}

void FlushMouseEvents() {
  // Mouse events that had arrived wait their turn in the input queue, one at a time: each round
  // lets the next one in, until none that came before the flush is left.
  ConsoleBackend& backend = ActiveBackend();
  for (;;) {
    backend.PumpInput();
    MouseMoved();
    LeftPressCount();
    RightPressCount();
    LeftReleaseCount();
    RightReleaseCount();
    WheelNotches();
    backend.PumpInput();
    // The second pump may have let in another queued event, which needs a further round. Without a
    // mouse the reads above clear nothing, so the loop must end here.
    if (!Layer().mousePresent || !backend.Mouse().EventsPending()) return;
  }
}
