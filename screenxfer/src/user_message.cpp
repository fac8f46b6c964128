/*
 * Builds one message line ahead of the choice, since both ways out use it: behind a message box it
 * is handed over for later, and without an interactive console it goes out at once.
 */
#include "user_message.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "program/message_line.h"
#include "window/message_box.h"

namespace {

constexpr std::uint8_t kMessageColor = 15;
constexpr std::uint8_t kFrameColor = 14;
constexpr std::uint8_t kBackground = 4;

}  // namespace

void ShowUserMessage(std::string_view message, std::string_view file, std::string_view reason,
                     std::string_view boxText) {
  std::string line = MessageLine("screenxfer", message, file, reason);
  if (ConsoleIsInteractive()) {
    MessageBox(boxText.empty() ? message : boxText, kMessageColor, kFrameColor, kBackground);
    KeepForAfterDialogs(std::move(line));
  } else {
    // Written exactly as MessageLine returns it, with nothing added.
    std::cerr << line;
  }
}
