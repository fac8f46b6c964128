/*
 * Sorts console records by type, queues the keys and mouse reports they stand for, and returns
 * what the caller still has to act on. Mouse translation depends on the buttons of the event
 * before, so records have to be routed in the order they arrive.
 */
#include "windows_console/console_input_router.h"

#include <windows.h>

#include <algorithm>
#include <variant>

#include "windows_console/console_keys.h"

ConsoleAction ConsoleInputRouter::Route(const INPUT_RECORD& record, const PictureView& view, COORD origin, CtrlC ctrlC,
                                        InputQueue& queue) {
  switch (record.EventType) {
    case KEY_EVENT: return RouteKey(record.Event.KeyEvent, view, ctrlC, queue);
    case MOUSE_EVENT: return RouteMouse(record.Event.MouseEvent, view, origin, queue);
    case WINDOW_BUFFER_SIZE_EVENT: return ConsoleAction::kResize;
    default: return ConsoleAction::kNone;
  }
}

ConsoleAction ConsoleInputRouter::RouteKey(const KEY_EVENT_RECORD& event, const PictureView& view, CtrlC ctrlC,
                                           InputQueue& queue) {
  const auto word = WordForKeyEvent(event);
  if (!word) return ConsoleAction::kNone;
  // Asked before the notice check, so the run can still be ended while the notice hides the
  // picture.
  if (view.EndsRun(*word, ctrlC)) return ConsoleAction::kInterrupt;
  if (view.NoticeShown()) return ConsoleAction::kNone;
  // A key held down comes as one event with its repeats counted.
  for (WORD repeat = 0; repeat < std::max<WORD>(event.wRepeatCount, 1); ++repeat) queue.PushKey(*word);
  return ConsoleAction::kInput;
}

ConsoleAction ConsoleInputRouter::RouteMouse(const MOUSE_EVENT_RECORD& event, const PictureView& view, COORD origin,
                                             InputQueue& queue) {
  reports_.clear();
  // Runs whether or not the reports find a place, which keeps the remembered buttons current.
  mouse_.Translate(event, reports_);
  ConsoleAction action = ConsoleAction::kNone;
  for (MouseReport report : reports_) {
    // From buffer cells to window cells: with origin.X at 5, column 12 becomes 7.
    report.column -= origin.X;
    report.row -= origin.Y;
    const PlacedMouse placed = view.Place(report);
    // A report without a place is dropped; one queued report is enough for kInput.
    if (std::holds_alternative<std::monostate>(placed)) continue;
    QueuePlacedMouse(placed, queue);
    action = ConsoleAction::kInput;
  }
  return action;
}
