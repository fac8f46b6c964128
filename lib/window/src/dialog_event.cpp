/*
 * Waits for one event and returns it with the pointer's cell; wheel turns are asked for only with
 * kCounted.
 */
#include "window/dialog_event.h"
#include <cstdint>

#include "console/mouse.h"

DialogEvent NextDialogEvent(int pauseMs, bool keysDrivePointer, WheelTurns wheel) {
  DialogEvent event;
  if (wheel == WheelTurns::kCounted) {
    GetEvent(event.action, event.key, pauseMs, keysDrivePointer, event.wheelNotches);
  } else {
    GetEvent(event.action, event.key, pauseMs, keysDrivePointer);
  }
  // Window rectangles count from 1, so pointer column 0 becomes 1.
  event.column = static_cast<std::int8_t>(GetMouseColumn() + 1);
  event.row = static_cast<std::int8_t>(GetMouseRow() + 1);
  return event;
}
