#pragma once
// What a mouse event of the Windows console (ReadConsoleInputW) says, as the reports the
// input queue takes: a press or release for each button that changed since the event before
// (the console gives the state of all buttons), else a movement; wheel notches. Positions are
// the console buffer's cells; where they fall in the picture is for the backend to say.

#include <windows.h>

#include <vector>

#include "console/input_event.h"

class ConsoleMouse {
 public:
  // Appends the event's reports.
  void Translate(const MOUSE_EVENT_RECORD& event, std::vector<MouseReport>& reports);

 private:
  DWORD buttons_ = 0;
};
