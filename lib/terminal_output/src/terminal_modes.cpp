#include "terminal_output/terminal_modes.h"
#include <string>

#include "console/screen.h"
#include "picture_view/picture_view.h"

namespace {

constexpr const char* kAlternateScreenOn = "\x1b[?1049h";
constexpr const char* kAlternateScreenOff = "\x1b[?1049l";
constexpr const char* kCursorHidden = "\x1b[?25l";
constexpr const char* kCursorShown = "\x1b[?25h";
constexpr const char* kAutowrapOff = "\x1b[?7l";
constexpr const char* kAutowrapOn = "\x1b[?7h";
// Presses and releases, motion with a button held, all motion, SGR encoding.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Pasted text between "CSI 200 ~" and "CSI 201 ~", so that it is told from typing.
constexpr const char* kBracketedPasteOn = "\x1b[?2004h";
constexpr const char* kBracketedPasteOff = "\x1b[?2004l";
constexpr const char* kExtendedKeysOn = "\x1b[>4;2m";
// Back to the terminal's own default, which may not be off.
constexpr const char* kExtendedKeysOff = "\x1b[>4m";
constexpr const char* kDefaultColours = "\x1b[0m";

}  // namespace

std::string EnterModes(bool alternateScreen) {
  std::string modes = alternateScreen ? kAlternateScreenOn : "";
  modes += kCursorHidden;
  modes += kAutowrapOff;
  modes += kMouseOn;
  modes += kBracketedPasteOn;
  modes += kExtendedKeysOn;
  return modes;
}

std::string LeaveModes(bool alternateScreen, int lastRow) {
  std::string modes = kExtendedKeysOff;
  modes += kBracketedPasteOff;
  modes += kMouseOff;
  modes += kAutowrapOn;
  modes += kDefaultColours;
  if (!alternateScreen) modes += "\x1b[" + std::to_string(lastRow) + "H";
  modes += kCursorShown;
  if (alternateScreen) modes += kAlternateScreenOff;
  return modes;
}

std::string MouseReportsOff() { return kMouseOff; }

std::string TooSmallNotice() {
  // Two short lines, so that a narrow terminal shows most of both (autowrap is off).
  const auto lines = TooSmallNoticeLines("terminal");
  // No text cursor blinks after it: the picture it stands for is not there to be typed into.
  return std::string(kDefaultColours) + kCursorHidden + "\x1b[H\x1b[2J" + lines[0] + "\r\n" + lines[1];
}
