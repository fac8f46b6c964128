#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "console/backend.h"
#include "console/clock.h"
#include "console/events.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/screen.h"

namespace {

constexpr int kCells = kScreenColumns * kScreenRows;
constexpr std::uint8_t kDimAttribute = 8;
// The screen fades over about four seconds: a short pause after every few cells dimmed.
constexpr int kCellsPerPause = 5;
constexpr int kPauseMs = 10;

std::unique_ptr<std::uint8_t[]> AllocateScreenBuffer() {
  return MakeArrayOrReport<std::uint8_t>("RunScreenSaver", "screenBuffers", kScreenBytes);
}

bool UserIsBack() { return PollKey() != 0 || ReleaseCount() != 0 || MouseMoved(); }

}  // namespace

void RunScreenSaver() {
  const auto working = AllocateScreenBuffer();
  const auto saved = AllocateScreenBuffer();
  const std::span<std::uint8_t> workingCells(working.get(), kScreenBytes);
  const std::span<std::uint8_t> savedCells(saved.get(), kScreenBytes);
  HideMouse();
  ReadScreenRect(1, 1, kScreenColumns, kScreenRows, savedCells);
  ReadScreenRect(1, 1, kScreenColumns, kScreenRows, workingCells);

  int dimmed = 0;
  for (int cell = 0; cell < kCells; ++cell) dimmed += workingCells[cell * 2 + 1] == kDimAttribute;
  for (;;) {
    const int column = Random() % kScreenColumns;
    const int row = Random() % kScreenRows;
    std::uint8_t& attribute = workingCells[static_cast<std::size_t>(row * kScreenColumns + column) * 2 + 1];
    if (attribute != kDimAttribute) {
      attribute = kDimAttribute;
      WriteScreenRect(1, 1, kScreenColumns, kScreenRows, workingCells);
      if (++dimmed % kCellsPerPause == 0) DelayMs(kPauseMs);
    }
    if (UserIsBack()) break;
    // Fully dimmed: nothing changes any more until the user comes back. A press that is
    // still unread does not end the saver, so only new input is waited for.
    if (dimmed == kCells) ActiveBackend().BlockForInput(kNoDeadline);
  }
  WriteScreenRect(1, 1, kScreenColumns, kScreenRows, savedCells);
  ShowMouse();
}
