/*
 * Copies a whole canvas to the screen while the pointer is hidden.
 */
#include "window/canvas.h"

#include "console/mouse.h"

void ShowCanvas(const ScreenBuffer& canvas) {
  HideMouse();
  WriteScreenRect(1, 1, kScreenColumns, kScreenRows, canvas);
  ShowMouse();
}
