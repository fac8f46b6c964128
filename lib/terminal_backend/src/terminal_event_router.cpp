#include "terminal_backend/terminal_event_router.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "terminal_output/terminal_modes.h"

namespace {

constexpr std::uint16_t kCtrlC = 0x2E03;
constexpr std::uint16_t kCtrlL = 0x260C;
constexpr std::uint16_t kCtrlZ = 0x2C1A;

// Blank and black: what the stage is where no dialog draws.
bool RowEmpty(const ScreenBuffer& picture, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto offset = static_cast<std::size_t>(CellOffset(column, row));
    const std::uint8_t character = picture[offset];
    const bool blank = character == 0 || character == ' ' || character == 0xFF;
    if (!blank || (picture[offset + 1] & 0x70) != 0) return false;
  }
  return true;
}

// Only left and right exist on the PC driver.
bool DriverHas(MouseReport::Button button) {
  return button == MouseReport::Button::kLeft || button == MouseReport::Button::kRight;
}

}  // namespace

void TerminalEventRouter::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  viewTop_ = std::clamp(viewTop_, 0, kScreenRows - ViewRows());
}

bool TerminalEventRouter::NoticeShown() const { return columns_ < kFewestColumns || rows_ < kFewestRows; }

int TerminalEventRouter::ViewRows() const { return std::min(rows_, kScreenRows); }

void TerminalEventRouter::FollowPicture(const ScreenBuffer& picture, bool pointerShown, int pointerRow) {
  const int rows = ViewRows();
  if (rows >= kScreenRows || NoticeShown()) {
    viewTop_ = 0;
    return;
  }
  const bool firstEmpty = RowEmpty(picture, 1);
  const bool lastEmpty = RowEmpty(picture, kScreenRows);
  if (firstEmpty != lastEmpty) {
    viewTop_ = firstEmpty ? kScreenRows - rows : 0;
    return;
  }
  if (!pointerShown) return;
  if (pointerRow < viewTop_) viewTop_ = pointerRow;
  if (pointerRow >= viewTop_ + rows) viewTop_ = pointerRow - rows + 1;
}

RoutedEvent TerminalEventRouter::Route(const InputEvent& event, CtrlC ctrlC) const {
  if (const auto* word = std::get_if<std::uint16_t>(&event)) return RouteKey(*word, ctrlC);
  return RouteMouse(std::get<MouseReport>(event));
}

RoutedEvent TerminalEventRouter::RouteKey(std::uint16_t word, CtrlC ctrlC) const {
  // The notice promises that Ctrl+C quits, whatever the dialog behind it makes of the key.
  if (word == kCtrlC && (ctrlC == CtrlC::kEndsRun || NoticeShown())) return TerminalAction::kInterrupt;
  if (word == kCtrlZ) return TerminalAction::kSuspend;
  if (word == kCtrlL) return TerminalAction::kRepaint;
  if (NoticeShown()) return {};
  return word;
}

RoutedEvent TerminalEventRouter::RouteMouse(MouseReport report) const {
  constexpr int kWrap = 256;
  if (report.coordinatesWrap && report.column + kWrap < columns_) report.column = -1;
  if (report.coordinatesWrap && report.row + kWrap < rows_) report.row = -1;
  if (report.row >= 0) report.row += viewTop_;
  const bool inPicture =
      report.column >= 0 && report.column < kScreenColumns && report.row >= 0 && report.row < viewTop_ + ViewRows();
  if (inPicture && !NoticeShown()) return report;
  // A button pressed on the picture must not stay held for want of its release.
  const bool mayHold = DriverHas(report.button) || report.button == MouseReport::Button::kNone;
  if (report.action == MouseReport::Action::kRelease && mayHold) return LostRelease{report.button};
  return std::monostate{};
}

void QueueRoutedEvent(const RoutedEvent& event, InputQueue& queue) {
  if (const auto* word = std::get_if<std::uint16_t>(&event)) {
    queue.PushKey(*word);
  } else if (const auto* lost = std::get_if<LostRelease>(&event)) {
    queue.PushButtonLifted(lost->button);
  } else if (const auto* report = std::get_if<MouseReport>(&event)) {
    queue.PushMouse(*report);
  }
}
