#pragma once
// Where each decoded input event goes, given the terminal's size and the rows of the picture it
// shows: keys to the keyboard, mouse reports (in picture cells) to the mouse driver, and the keys
// that act on the terminal itself to the backend. Pure: events in, routed events out.

#include <variant>

#include "console/backend.h"
#include "console/input_event.h"
#include "console/input_queue.h"

// What the backend does itself. kInterrupt ends the run as SIGINT does.
enum class TerminalAction { kInterrupt, kSuspend, kRepaint };

// A button let go outside the picture, or while the picture is not shown (kNone: the old mouse
// report's release, which does not say which).
struct LostRelease {
  MouseReport::Button button;
};

// Nothing, a keyboard word, a mouse report in 0-based picture cells, a lost release, or an action.
using RoutedEvent = std::variant<std::monostate, std::uint16_t, MouseReport, LostRelease, TerminalAction>;

class TerminalEventRouter {
 public:
  void Resize(int columns, int rows);
  // The terminal is too small for the picture's view: the notice stands instead of the picture,
  // and only the keys that act on the terminal get through.
  bool NoticeShown() const;
  // The picture row (0-based) on the terminal's first row, and how many picture rows it shows.
  int ViewTop() const { return viewTop_; }
  int ViewRows() const;
  // A terminal one row short of the picture leaves out the picture's first or last row: the one
  // without content when only one of them has any, else the one the pointer is not in (the view
  // stays until the pointer moves to the row left out).
  void FollowPicture(const ScreenBuffer& picture, bool pointerShown, int pointerRow);

  RoutedEvent Route(const InputEvent& event, CtrlC ctrlC) const;

 private:
  RoutedEvent RouteKey(std::uint16_t word, CtrlC ctrlC) const;
  RoutedEvent RouteMouse(MouseReport report) const;

  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  int viewTop_ = 0;
};

// Queues a routed key, mouse report or lost release for the keyboard buffer and the mouse driver;
// actions and nothing are not theirs.
void QueueRoutedEvent(const RoutedEvent& event, InputQueue& queue);
