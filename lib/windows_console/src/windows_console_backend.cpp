#include "windows_console/windows_console_backend.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/display_frame.h"
#include "console/input_queue.h"
#include "console/lifecycle.h"
#include "console/mouse_driver.h"
#include "windows_console/console_cells.h"

namespace {

// Keys, mouse and window sizes; no line editing, echo or Ctrl+C of the console's own (Ctrl+C
// comes as a key, as on a raw terminal), and no Quick Edit, which would take the mouse.
constexpr DWORD kInputMode = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;
// The underline cursor of the PC, in percent of the cell.
constexpr DWORD kCursorSize = 20;
constexpr WORD kBlankAttribute = 0x07;
// Records read at a time; each gives at most a few events.
constexpr std::size_t kRecordsAtATime = 64;
constexpr std::size_t kMostEventsARecord = 4;

COORD Cell(int column, int row) { return {static_cast<SHORT>(column), static_cast<SHORT>(row)}; }

}  // namespace

WindowsConsoleBackend::WindowsConsoleBackend(HANDLE input, OwnedHandle userBuffer)
    : input_(input), userBuffer_(std::move(userBuffer)) {}

WindowsConsoleBackend::~WindowsConsoleBackend() { Shutdown(); }

void WindowsConsoleBackend::DrawOverStartupScreen() {
  overStartupScreen_ = true;
  Screen().cells.fill(0);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(userBuffer_.Get(), &info) == 0) return;
  startupOrigin_ = {info.srWindow.Left, info.srWindow.Top};
  const int columns = std::min(info.srWindow.Right - info.srWindow.Left + 1, kScreenColumns);
  const int rows = std::min(info.srWindow.Bottom - info.srWindow.Top + 1, kScreenRows);
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns * rows));
  SMALL_RECT region{startupOrigin_.X, startupOrigin_.Y, static_cast<SHORT>(startupOrigin_.X + columns - 1),
                    static_cast<SHORT>(startupOrigin_.Y + rows - 1)};
  if (ReadConsoleOutputW(userBuffer_.Get(), cells.data(), Cell(columns, rows), Cell(0, 0), &region) == 0) return;
  Screen().cells = PictureOfConsoleCells(cells, columns);
}

bool WindowsConsoleBackend::Open() {
  if (GetConsoleMode(input_, &savedInputMode_) != 0) {
    // Quick Edit comes back only with the extended flags set.
    savedInputMode_ |= ENABLE_EXTENDED_FLAGS;
    buffer_ = CreateScreenBuffer();
  }
  // Not a console after all: nothing is shown.
  if (!buffer_.Valid()) return false;
  signals_ = std::make_unique<ConsoleSignals>(input_, savedInputMode_, userBuffer_.Get());
  return true;
}

void WindowsConsoleBackend::Enter() {
  SetConsoleMode(input_, kInputMode);
  SetConsoleActiveScreenBuffer(buffer_.Get());
  // Whatever the buffer showed meanwhile, the picture is drawn anew.
  geometry_.reset();
  Present();
}

void WindowsConsoleBackend::Leave() {
  SetConsoleActiveScreenBuffer(userBuffer_.Get());
  SetConsoleMode(input_, savedInputMode_);
}

bool WindowsConsoleBackend::FitBufferToWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_.Get(), &info) == 0) return false;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  // Only a buffer of another size: setting it sends a size event of its own.
  if (info.dwSize.X != columns || info.dwSize.Y != rows) {
    // The buffer cannot be smaller than its window: the window goes to the top-left corner first.
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(buffer_.Get(), TRUE, &window);
    SetConsoleScreenBufferSize(buffer_.Get(), Cell(columns, rows));
    if (GetConsoleScreenBufferInfo(buffer_.Get(), &info) == 0) return false;
  }
  const Geometry geometry{info.srWindow.Left, info.srWindow.Top, info.srWindow.Right - info.srWindow.Left + 1,
                          info.srWindow.Bottom - info.srWindow.Top + 1};
  if (geometry_ == geometry) return false;
  geometry_ = geometry;
  origin_ = {static_cast<SHORT>(geometry.left), static_cast<SHORT>(geometry.top)};
  view_.Resize(geometry.columns, geometry.rows);
  return true;
}

void WindowsConsoleBackend::ClearBuffer() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_.Get(), &info) != 0) {
    const auto cells = static_cast<DWORD>(info.dwSize.X * info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(buffer_.Get(), L' ', cells, Cell(0, 0), &written);
    FillConsoleOutputAttribute(buffer_.Get(), kBlankAttribute, cells, Cell(0, 0), &written);
  }
  rows_.Invalidate();
  cursor_.reset();
  noticeShown_ = false;
}

void WindowsConsoleBackend::Present() {
  Activate();
  if (!Active() || HandedOver()) return;
  // The console tells of a new window size only when it changes the buffer's: the window is
  // looked at each time.
  if (FitBufferToWindow()) ClearBuffer();
  if (view_.NoticeShown()) {
    ShowNotice();
    return;
  }
  const int top = view_.ViewTop();
  view_.FollowPicture(Screen().cells, Mouse().PointerShown(), Mouse().PointerRow());
  if (view_.ViewTop() != top) rows_.Invalidate();
  const DisplayFrame frame = VisibleFrame(Screen(), Mouse());
  for (const int row : rows_.Update(frame.cells, view_.ViewTop(), view_.ViewRows())) {
    const auto y = static_cast<SHORT>(origin_.Y + row - view_.ViewTop());
    SMALL_RECT region{origin_.X, y, static_cast<SHORT>(origin_.X + kScreenColumns - 1), y};
    WriteConsoleOutputW(buffer_.Get(), rows_.Row(row).data(), Cell(kScreenColumns, 1), Cell(0, 0), &region);
  }
  const int cursorRow = frame.cursorRow - 1 - view_.ViewTop();
  const bool cursorInView = frame.cursorVisible && cursorRow >= 0 && cursorRow < view_.ViewRows();
  ShowCursor({cursorInView, origin_.X + frame.cursorColumn - 1, origin_.Y + cursorRow});
}

void WindowsConsoleBackend::ShowNotice() {
  if (noticeShown_) return;
  noticeShown_ = true;
  ShowCursor({false, origin_.X, origin_.Y});
  int row = origin_.Y;
  for (const std::string& line : TooSmallNoticeLines("window")) {
    const std::wstring text(line.begin(), line.end());
    DWORD written = 0;
    WriteConsoleOutputCharacterW(buffer_.Get(), text.data(), static_cast<DWORD>(text.size()), Cell(origin_.X, row++),
                                 &written);
  }
  // A button held on the picture would go on acting on it unseen; the lift comes after what is
  // already queued, so that a press waiting there cannot hold it down again.
  Input().PushButtonLifted(MouseReport::Button::kNone);
}

void WindowsConsoleBackend::ShowCursor(const CursorState& cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  const CONSOLE_CURSOR_INFO info{kCursorSize, cursor.visible ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_.Get(), &info);
  if (cursor.visible) SetConsoleCursorPosition(buffer_.Get(), Cell(cursor.column, cursor.row));
}

void WindowsConsoleBackend::TakeWaitingInput() {
  ReadWaitingInput();
  ActOnSignals();
}

void WindowsConsoleBackend::WaitWithoutDisplay(std::int64_t deadlineMs) {
  if (deadlineMs == kNoDeadline) HangUp();
  while (NowMs() < deadlineMs) WaitOnce(deadlineMs);
}

void WindowsConsoleBackend::WaitOnce(std::int64_t deadlineMs) {
  const auto timeout = static_cast<DWORD>(std::clamp<std::int64_t>(deadlineMs - NowMs(), 0, 60'000));
  if (!Active()) {
    ::Sleep(timeout);
    return;
  }
  // Records that the queue has no room for stay with the console until the program catches up.
  const std::array<HANDLE, 2> handles = {signals_->WakeEvent(), input_};
  const DWORD count = Input().Room() > kMostEventsARecord ? 2 : 1;
  const DWORD woken = WaitForMultipleObjects(count, handles.data(), FALSE, timeout);
  if (woken == WAIT_OBJECT_0) ActOnSignals();
  if (woken == WAIT_OBJECT_0 + 1) ReadInput();
  if (woken == WAIT_FAILED) HangUp();
}

void WindowsConsoleBackend::ReadInput() {
  std::array<INPUT_RECORD, kRecordsAtATime> records{};
  const auto room = static_cast<DWORD>(std::min(records.size(), Input().Room() / kMostEventsARecord));
  DWORD read = 0;
  if (room == 0) return;
  if (ReadConsoleInputW(input_, records.data(), room, &read) == 0) HangUp();
  for (DWORD i = 0; i < read; ++i) {
    switch (router_.Route(records[i], view_, origin_, CtrlCMeaning(), Input())) {
      case ConsoleAction::kNone: break;
      case ConsoleAction::kInput: NoteInputArrived(); break;
      case ConsoleAction::kInterrupt: EndSession(SIGINT);
      case ConsoleAction::kResize: Present(); break;
    }
  }
}

void WindowsConsoleBackend::ReadWaitingInput() {
  DWORD waiting = 0;
  while (Input().Room() > kMostEventsARecord && GetNumberOfConsoleInputEvents(input_, &waiting) != 0 && waiting > 0) {
    ReadInput();
  }
}

void WindowsConsoleBackend::ActOnSignals() {
  // What waits was typed before the event is acted on, to the screen as it stands until then.
  ReadWaitingInput();
  if (const auto signalNumber = signals_->Take()) EndSession(*signalNumber);
}

void WindowsConsoleBackend::HangUp() { EndSession(kHangUpSignal); }

void WindowsConsoleBackend::ForgetHandedOverSignals() { signals_->ForgetInterrupt(); }

void WindowsConsoleBackend::LeavePictureInUserBuffer() {
  std::array<CHAR_INFO, static_cast<std::size_t>(kScreenColumns) * kScreenRows> cells{};
  const DisplayFrame frame = VisibleFrame(Screen(), Mouse());
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = ConsoleCell(frame.cells[2 * i], frame.cells[2 * i + 1]);
  SMALL_RECT region{startupOrigin_.X, startupOrigin_.Y, static_cast<SHORT>(startupOrigin_.X + kScreenColumns - 1),
                    static_cast<SHORT>(startupOrigin_.Y + kScreenRows - 1)};
  WriteConsoleOutputW(userBuffer_.Get(), cells.data(), Cell(kScreenColumns, kScreenRows), Cell(0, 0), &region);
}

void WindowsConsoleBackend::Close() {
  if (!HandedOver()) Present();
  if (overStartupScreen_) LeavePictureInUserBuffer();
  Leave();
  signals_.reset();
  buffer_.Close();
}
