#pragma once
// Where each decoded input event goes, given the terminal's size and the rows of the picture it
// shows (the view): keys to the keyboard, mouse reports (in picture cells) to the mouse driver,
// and the keys that act on the terminal itself to the backend. Pure: events in, routed events out.

#include <variant>

#include "console/backend.h"
#include "console/input_event.h"
#include "console/input_queue.h"
#include "picture_view/picture_view.h"

// What the backend does itself. kInterrupt ends the run as SIGINT does.
enum class TerminalAction { kInterrupt, kSuspend, kRepaint };

// Nothing, a keyboard word, a mouse report in 0-based picture cells, a lost release, or an action.
using RoutedEvent = std::variant<std::monostate, std::uint16_t, MouseReport, LostRelease, TerminalAction>;

class TerminalEventRouter : public PictureView {
 public:
  RoutedEvent Route(const InputEvent& event, CtrlC ctrlC) const;

 private:
  RoutedEvent RouteKey(std::uint16_t word, CtrlC ctrlC) const;
  RoutedEvent RouteMouse(MouseReport report) const;
};

// Queues a routed key, mouse report or lost release for the keyboard buffer and the mouse driver;
// actions and nothing are not theirs.
void QueueRoutedEvent(const RoutedEvent& event, InputQueue& queue);
