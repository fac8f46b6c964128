// A small program on the console layer for the end-to-end tests: it draws a fixed picture with
// glyphs, colours and blink, then shows every event that GetEvent reports.
//   console_probe [-capture] [-mark FILE] [-help]
// Keys: q or Esc end normally, f ends as a fatal error does, a aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/events.h"
#include "console/lifecycle.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "console/session.h"

namespace {

void Put(int column, int row, std::string_view text, std::uint8_t attribute) {
  std::vector<std::uint8_t> cells;
  for (const char c : text) {
    cells.push_back(static_cast<std::uint8_t>(c));
    cells.push_back(attribute);
  }
  const int right = column + static_cast<int>(text.size()) - 1;
  HideMouse();
  WriteScreenRect(column, row, right, row, cells);
  ShowMouse();
}

void DrawPicture() {
  Put(1, 1, "Probe \x01\x03\xdb\xb0\xc9", 0x1F);
  for (int colour = 0; colour < 16; ++colour) Put(1 + colour, 2, "#", static_cast<std::uint8_t>(colour | 0x70));
  Put(1, 3, "B", 0x8E);
  Put(3, 3, "steady", 0x0E);
}

// The last ten events, on rows 10-19.
void ShowEvent(MouseAction action, KeyCode key) {
  static int shown = 0;
  char line[64];
  std::snprintf(line, sizeof line, "key=%-4d action=%d at %2d,%2d   ", key, action, GetMouseColumn(), GetMouseRow());
  Put(1, 10 + shown++ % 10, line, 0x07);
}

}  // namespace

int main(int argc, char** argv) {
  ConsoleSession session;
  InitMouse();
  bool capture = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "-help") {
      std::puts("console_probe [-capture] [-mark FILE]: shows the events of the console");
      return 0;
    }
    if (option == "-capture") capture = true;
    if (option == "-mark" && i + 1 < argc) {
      const std::string file = argv[++i];
      SetInterruptAction([file] { std::ofstream(file) << "interrupted\n"; });
    }
  }
  if (capture) DrawOverStartupScreen();
  ShowMouse();
  SetCursorShape(CursorShape::Hidden);
  DrawPicture();
  Put(1, 9, capture ? "drawn over" : "ready", 0x07);
  for (;;) {
    MouseAction action = 0;
    KeyCode key = 0;
    GetEvent(action, key, 0, false);
    ShowEvent(action, key);
    if (key == 'q' || key == 27) break;
    if (key == 'f') {
      LeaveTerminal();
      std::puts("fatal end");
      std::exit(1);
    }
    if (key == 'a') std::abort();
  }
  if (!capture) {
    SetTextColor(7);
    SetTextBackground(0);
    SetCursorShape(CursorShape::Normal);
    ClearScreen();
  }
  return 0;
}
