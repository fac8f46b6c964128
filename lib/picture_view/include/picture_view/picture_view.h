#pragma once
// Which rows of the 80x25 picture a display of some size shows, and where a mouse report on the
// display lands in the picture. A display one row short of the picture leaves a row out; a
// smaller one shows a notice instead. Pure: sizes and reports in, view and placed reports out.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "console/console.h"
#include "console/input_event.h"
#include "console/input_queue.h"
#include "console/screen.h"

// The smallest display that shows the dialogs: all 80 columns, and all picture rows but one.
inline constexpr int kFewestColumns = 80;
inline constexpr int kFewestRows = 24;

// A button let go outside the picture, or while the picture is not shown (kNone: a release that
// does not say which).
struct LostRelease {
  MouseReport::Button button;
};

// Nothing, a report in 0-based picture cells, or a lost release.
using PlacedMouse = std::variant<std::monostate, MouseReport, LostRelease>;

class PictureView {
 public:
  void Resize(int columns, int rows);
  // The display is too small for the picture's view: the notice stands instead of the picture.
  bool NoticeShown() const;
  // The picture row (0-based) on the display's first row, and how many picture rows it shows.
  int ViewTop() const { return viewTop_; }
  int ViewRows() const;
  // A display one row short of the picture leaves out the picture's first or last row: the one
  // without content when only one of them has any, else the one the pointer is not in (the view
  // stays until the pointer moves to the row left out).
  void FollowPicture(const ScreenBuffer& picture, bool pointerShown, int pointerRow);

  // A report in 0-based display cells (-1 where it cannot say).
  PlacedMouse Place(MouseReport report) const;
  // Whether a keyboard word ends the run: Ctrl+C unless the dialog gives it a meaning, and
  // always while the notice, which promises it, stands.
  bool EndsRun(std::uint16_t word, CtrlC ctrlC) const;

 protected:
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  int viewTop_ = 0;
};

// The notice's two lines, for a display of that name ("terminal", "window").
std::array<std::string, 2> TooSmallNoticeLines(std::string_view display);

// Queues a placed report or lost release for the mouse driver.
void QueuePlacedMouse(const PlacedMouse& placed, InputQueue& queue);
