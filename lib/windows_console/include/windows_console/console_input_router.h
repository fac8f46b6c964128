#pragma once
// Where each record of the Windows console's input goes: keys to the keyboard, mouse events (in
// picture cells, as the view places them) to the mouse driver, and what the backend does itself
// (Ctrl+C ending the run, a new window size). Pure: records in, queued events and actions out.

#include <windows.h>

#include <vector>

#include "console/console.h"
#include "console/input_event.h"
#include "console/input_queue.h"
#include "picture_view/picture_view.h"
#include "windows_console/console_mouse.h"

enum class ConsoleAction {
  kNone,       // nothing for the program (focus, menus, a key no PC delivers)
  kInput,      // something was queued
  kInterrupt,  // the run ends as SIGINT ends it
  kResize,     // the window has a new size
};

class ConsoleInputRouter {
 public:
  // origin: the console buffer's cell on the window's top-left corner.
  ConsoleAction Route(const INPUT_RECORD& record, const PictureView& view, COORD origin, CtrlC ctrlC,
                      InputQueue& queue);

 private:
  ConsoleAction RouteKey(const KEY_EVENT_RECORD& event, const PictureView& view, CtrlC ctrlC, InputQueue& queue);
  ConsoleAction RouteMouse(const MOUSE_EVENT_RECORD& event, const PictureView& view, COORD origin, InputQueue& queue);

  ConsoleMouse mouse_;
  std::vector<MouseReport> reports_;
};
