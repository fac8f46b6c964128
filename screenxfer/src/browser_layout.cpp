#include "browser_layout.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "window/window_description.h"

namespace {

// The main window's top-left corner; everything else is placed from it.
constexpr int kLeft = 11;
constexpr int kTop = 4;

constexpr WindowStyle kLabel{{kBlack, kLightGrey}};
constexpr WindowStyle kField{{kYellow, kCyan}, FrameStyle::kNone, false, true};
constexpr WindowStyle kScrollButton{{kLightCyan, kBlue}};
constexpr WindowStyle kButton{{kLightCyan, kBlue}, FrameStyle::kSingle, true};
constexpr WindowStyle kDriveBar{{kYellow, kCyan}};

// left, top, right and bottom are relative to the main window's corner.
std::unique_ptr<Window> Make(ScreenBuffer& canvas, int left, int top, int right, int bottom, const WindowStyle& style,
                             std::string_view text = {}, bool savesUnder = false) {
  auto window = std::make_unique<Window>();
  SetUpWindow(*window, &canvas, {kLeft + left, kTop + top, kLeft + right, kTop + bottom, style, text, savesUnder});
  window->BufferDisplay();
  return window;
}

// A list whose box starts at the column `left` (relative), with its label of that text.
ListWindows MakeList(ScreenBuffer& canvas, int left, std::string_view label) {
  ListWindows list;
  const int labelWidth = static_cast<int>(label.size());
  list.label = Make(canvas, left, 4, left + labelWidth - 1, 4, kLabel, label);
  list.box = Make(canvas, left, 5, left + 13, 14, kField);
  for (int i = 0; i < kListRows; ++i) list.rows[i] = Make(canvas, left, 5 + i, left + 13, 5 + i, kField);
  const char pageMark = static_cast<char>(254);
  const std::array<std::string_view, 4> marks = {std::string_view(&pageMark, 1), "\x18", "\x19",
                                                 std::string_view(&pageMark, 1)};
  const std::array<int, 4> rows = {5, 6, 13, 14};
  for (int i = 0; i < 4; ++i)
    list.buttons[i] = Make(canvas, left + 14, rows[i], left + 14, rows[i], kScrollButton, marks[i]);
  return list;
}

}  // namespace

BrowserWindows CreateBrowserWindows(ScreenBuffer& canvas, const char* prompt) {
  BrowserWindows w;
  w.main = Make(canvas, 0, 0, 58, 18, WindowStyle{{kBlack, kLightGrey}, FrameStyle::kDouble, true}, {}, true);
  const int promptLength = static_cast<int>(std::strlen(prompt));
  w.promptLabel = Make(canvas, 3, 1, 2 + promptLength, 1, kLabel, prompt);
  w.nameLine = Make(canvas, 3, 2, 55, 2, kField);
  w.directories = MakeList(canvas, 3, "Directories:");
  w.files = MakeList(canvas, 20, "Files:");
  w.ok = Make(canvas, 39, 5, 50, 7, kButton, "OK");
  w.cancel = Make(canvas, 39, 10, 50, 12, kButton, "CANCEL");
  w.drivesLabel = Make(canvas, 3, 16, 9, 16, kLabel, "Drives:");
  w.driveBar = Make(canvas, 3, 17, 55, 17, kDriveBar);
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    w.driveLetters[i] = Make(canvas, 4 + 2 * i, 17, 4 + 2 * i, 17, kDriveBar, std::string_view(&letter, 1));
  }
  return w;
}
