/*
 * Sends an error to a message box or to the standard error, depending on whether the console is
 * interactive. The box gets only text and colours; file and reason are used on the standard error
 * path alone.
 */
#include "user_message.h"

#include <cstdint>
#include <iostream>
#include <string_view>

#include "console/console.h"
#include "program/terminal_safe.h"
#include "window/message_box.h"

namespace {

constexpr std::uint8_t kMessageColor = 15;
constexpr std::uint8_t kFrameColor = 14;
constexpr std::uint8_t kBackground = 4;

}  // namespace

void ShowUserMessage(std::string_view message, std::string_view file, std::string_view reason,
                     std::string_view boxText) {
  if (ConsoleIsInteractive()) {
    MessageBox(boxText.empty() ? message : boxText, kMessageColor, kFrameColor, kBackground);
  } else {
    std::cerr << "screenxfer: " << message << ": " << TerminalSafe(file) << ": " << TerminalSafe(reason) << '\n';
  }
}
