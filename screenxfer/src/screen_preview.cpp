#include "screen_preview.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/events.h"
#include "screenfile/screen_record.h"
#include "window/canvas.h"
#include "window/window.h"
#include "window/window_description.h"

namespace {

constexpr int kPauseMs = 50;  // the pause the list waits with
constexpr int kCellForeground = 0;
constexpr int kCellBackground = 1;
constexpr int kCellCharacter = 2;
constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint8_t kBlankCharacter = 32;
constexpr std::uint8_t kBlankAttribute = MakeAttribute(7, 0);
constexpr int kBarTop = kRecordRows + 1;
constexpr WindowColors kBarColors{0, 7};

constexpr std::string_view kCloseKeysLine = "Esc, Enter, F3, Space or a click: back to the list";
constexpr std::string_view kMoveKeysLine = "Up, Down, PgUp, PgDn, Home, End: the entry before or after";

using Record = std::array<std::uint8_t, kScreenRecordSize>;

// Foreground 16-31 is 0-15 with blink; anything above keeps its low four bits, and a background
// above 7 its low three, so that a damaged record never blinks or spills into other bits.
std::uint8_t CellAttribute(std::uint8_t foreground, std::uint8_t background) {
  const bool blinks = foreground >= 16 && foreground <= 31;
  return static_cast<std::uint8_t>((blinks ? kBlinkBit : 0) | MakeAttribute(foreground & 0x0F, background & 0x07));
}

// Only the first `length` bytes came from the file; a cell they do not hold is blank.
void DrawCells(ScreenBuffer& canvas, const Record& record, std::size_t length) {
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int row = 0; row < kRecordRows; ++row) {
      const auto cell = static_cast<std::size_t>(RecordCellOffset(column, row));
      const auto place = static_cast<std::size_t>(CellOffset(column + 1, row + 1));
      if (cell + kCellCharacter < length) {
        canvas[place] = record[cell + kCellCharacter];
        canvas[place + 1] = CellAttribute(record[cell + kCellForeground], record[cell + kCellBackground]);
      } else {
        canvas[place] = kBlankCharacter;
        canvas[place + 1] = kBlankAttribute;
      }
    }
  }
}

// A name that the end of the file cuts short keeps the characters the file has.
std::string ShownName(const Record& record, std::size_t length) {
  std::string name = RecordName(record);
  if (static_cast<std::int8_t>(record[0]) > 0) name.resize(std::min(name.size(), length - 1));
  return name;
}

void DrawBar(ScreenBuffer& canvas, std::int16_t entry, const std::string& name) {
  Window bar;
  SetUpWindow(bar, &canvas, {1, kBarTop, kScreenColumns, kScreenRows, {kBarColors, FrameStyle::kDouble}});
  const std::string title = "Entry " + std::to_string(entry) + ": " + name;
  for (std::string_view line : {std::string_view(title), kCloseKeysLine, kMoveKeysLine}) {
    bar.AddText(line.data(), static_cast<std::int16_t>(line.size()));
  }
  bar.BufferDisplay();
}

// The record is read afresh on every pass, as the list reads its names. False when the read was
// stopped from outside.
bool DrawPreview(ScreenBuffer& canvas, const ReadableScreenFile& file, std::int16_t entry) {
  Record record{};
  FileFailure failure;
  const std::optional<std::size_t> got = file.ReadAt(EntryOffset(entry), record, &failure);
  if (!got && failure.Blocked()) return false;
  const std::size_t length = got.value_or(0);
  DrawCells(canvas, record, length);
  DrawBar(canvas, entry, ShownName(record, length));
  ShowCanvas(canvas);
  return true;
}

bool ClosesPreview(MouseAction action, KeyCode pressed) {
  return mouse_action::IsClick(action) || pressed == key::kEsc || pressed == key::kEnter || pressed == key::kF3 ||
         pressed == key::kSpace;
}

}  // namespace

void ShowScreenPreview(ScreenBuffer& canvas, const ReadableScreenFile& file, std::int16_t entry,
                       const HighlightMove& moveHighlight) {
  // The list's picture comes back on every way out.
  struct KeptPicture {
    ScreenBuffer& canvas;
    const ScreenBuffer picture;
    ~KeptPicture() { canvas = picture; }
  } listPicture{canvas, canvas};
  // The list's CANCEL is not here: Ctrl+C ends the run, as wherever it means nothing else.
  const CtrlCScope ctrlCEndsRun(CtrlC::kEndsRun);
  for (;;) {
    if (!DrawPreview(canvas, file, entry)) break;
    MouseAction action = mouse_action::kNone;
    KeyCode pressed = key::kNone;
    GetEvent(action, pressed, kPauseMs, false);
    if (ClosesPreview(action, pressed)) break;
    if (pressed != key::kNone) entry = moveHighlight(pressed);
  }
}
