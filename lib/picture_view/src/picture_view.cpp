/*
 * Chooses which rows of the picture a display shows and turns mouse reports from display cells
 * into picture cells. Resize and FollowPicture keep viewTop_, the first picture row shown, and
 * Place adds it to the row of a report. QueuePlacedMouse hands the outcome to the input queue.
 */
#include "picture_view/picture_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr std::uint16_t kCtrlC = 0x2E03;

// Blank and black: what the stage is where no dialog draws.
bool RowEmpty(const ScreenBuffer& picture, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto offset = static_cast<std::size_t>(CellOffset(column, row));
    const std::uint8_t character = picture[offset];
    const bool blank = character == 0 || character == ' ' || character == 0xFF;
    // A blank on a coloured background still counts as content; its foreground and blink bit do
    // not matter.
    if (!blank || (picture[offset + 1] & 0x70) != 0) return false;
  }
  return true;
}

// Only left and right exist on the PC driver.
bool DriverHas(MouseReport::Button button) {
  return button == MouseReport::Button::kLeft || button == MouseReport::Button::kRight;
}

}  // namespace

void PictureView::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  // ViewRows reads the new rows_, so this comes last. Growing from 24 to 25 rows takes a view top
  // of 1 back to 0.
  viewTop_ = std::clamp(viewTop_, 0, kScreenRows - ViewRows());
}

bool PictureView::NoticeShown() const { return columns_ < kFewestColumns || rows_ < kFewestRows; }

int PictureView::ViewRows() const { return std::min(rows_, kScreenRows); }

void PictureView::FollowPicture(const ScreenBuffer& picture, bool pointerShown, int pointerRow) {
  const int rows = ViewRows();
  if (rows >= kScreenRows || NoticeShown()) {
    viewTop_ = 0;
    return;
  }
  const bool firstEmpty = RowEmpty(picture, 1);
  const bool lastEmpty = RowEmpty(picture, kScreenRows);
  if (firstEmpty != lastEmpty) {
    // With 24 rows shown, an empty first row gives 25 - 24 = 1, which leaves out that row.
    viewTop_ = firstEmpty ? kScreenRows - rows : 0;
    return;
  }
  if (!pointerShown) return;
  if (pointerRow < viewTop_) viewTop_ = pointerRow;
  // With 24 rows shown from 0, a pointer in row 24 moves the top to 24 - 24 + 1 = 1.
  if (pointerRow >= viewTop_ + rows) viewTop_ = pointerRow - rows + 1;
}

PlacedMouse PictureView::Place(MouseReport report) const {
  // An unknown row stays -1; with a view top of 1 it would otherwise turn into row 0.
  if (report.row >= 0) report.row += viewTop_;
  const bool inPicture =
      report.column >= 0 && report.column < kScreenColumns && report.row >= 0 && report.row < viewTop_ + ViewRows();
  if (inPicture && !NoticeShown()) return report;
  // A button pressed on the picture must not stay held for want of its release.
  const bool mayHold = DriverHas(report.button) || report.button == MouseReport::Button::kNone;
  if (report.action == MouseReport::Action::kRelease && mayHold) return LostRelease{report.button};
  return std::monostate{};
}

bool PictureView::EndsRun(std::uint16_t word, CtrlC ctrlC) const {
  return word == kCtrlC && (ctrlC == CtrlC::kEndsRun || NoticeShown());
}

std::array<std::string, 2> TooSmallNoticeLines(std::string_view display) {
  return {"Please enlarge the " + std::string(display) + " to " + std::to_string(kFewestColumns) + "x" +
              std::to_string(kFewestRows),
          "or press Ctrl+C to quit"};
}

void QueuePlacedMouse(const PlacedMouse& placed, InputQueue& queue) {
  // The empty alternative matches neither branch, so nothing is queued for it.
  if (const auto* lost = std::get_if<LostRelease>(&placed)) {
    queue.PushButtonLifted(lost->button);
  } else if (const auto* report = std::get_if<MouseReport>(&placed)) {
    queue.PushMouse(*report);
  }
}
