/*
 * Draws a message straight onto the screen as two windows, a framed box and a frameless line
 * inside it, then waits for the user. Neither window has a canvas, so nothing is saved or put
 * back.
 */
#include "window/message_box.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "console/events.h"
#include "console/make_or_report.h"
#include "window/window.h"
#include "window/window_description.h"

namespace {

constexpr int kBoxTop = 12;
constexpr int kBoxBottom = 14;
// The longest message whose box and shadow still fit the 80 columns.
constexpr int kLongestMessage = 72;

std::unique_ptr<Window> MakeWindow() { return MakeOrReport<Window>("MessageBox", "windows"); }

}  // namespace

void MessageBox(std::string_view message, std::uint8_t textColor, std::uint8_t frameColor, std::uint8_t background) {
  const auto box = MakeWindow();
  const auto line = MakeWindow();
  const int length = std::min(static_cast<int>(message.size()), kLongestMessage);
  // The box takes 3 columns more than the message on each side: 72 characters give left 1 and
  // right 78, and the shadow ends at column 80.
  const int left = (kScreenColumns - length - 6) / 2;
  const int right = left + length + 5;

  SetUpWindow(*box, nullptr, {left, kBoxTop, right, kBoxBottom, {{frameColor, background}, FrameStyle::kDouble, true}});
  box->DirectDisplay();

  SetUpWindow(*line, nullptr,
              {left + 3,
               kBoxTop + 1,
               right - 3,
               kBoxTop + 1,
               {{textColor, background}},
               message.substr(0, static_cast<std::size_t>(length))});
  line->DirectDisplay();

  MouseAction action = mouse_action::kNone;
  KeyCode key = key::kNone;
  // A pasted key does not end the wait.
  do {
    GetEvent(action, key, 0, false);
  } while ((key == key::kNone || key::IsPasted(key)) && action == mouse_action::kNone);
}
