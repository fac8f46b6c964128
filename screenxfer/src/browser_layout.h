#pragma once
// The windows of the file browser, created, set up and drawn into the canvas once at its start.
// The main window saves the canvas cells under it (and its shadow) before it is first drawn.

#include <array>
#include <memory>

#include "console/screen.h"
#include "window/window.h"

inline constexpr int kListRows = 10;

// A list with its label, its box, its rows and its scroll buttons.
struct ListWindows {
  std::unique_ptr<Window> label;
  std::unique_ptr<Window> box;
  std::array<std::unique_ptr<Window>, kListRows> rows;
  // Page up, line up, line down, page down.
  std::array<std::unique_ptr<Window>, 4> buttons;
};

struct BrowserWindows {
  std::unique_ptr<Window> main;
  std::unique_ptr<Window> promptLabel;
  std::unique_ptr<Window> nameLine;
  ListWindows directories;
  ListWindows files;
  std::unique_ptr<Window> ok;
  std::unique_ptr<Window> cancel;
  std::unique_ptr<Window> drivesLabel;
  std::unique_ptr<Window> driveBar;
  std::array<std::unique_ptr<Window>, 26> driveLetters;
};

BrowserWindows CreateBrowserWindows(ScreenBuffer& canvas, const char* prompt);

// Colours of the browser.
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
