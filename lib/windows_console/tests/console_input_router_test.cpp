// Input records as the Windows console records them, through the router into the keyboard and
// the mouse driver of a console, read back as the mouse layer and keyboard service read them.
#include "windows_console/console_input_router.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/mouse.h"

namespace {

constexpr DWORD kLeft = FROM_LEFT_1ST_BUTTON_PRESSED;
constexpr DWORD kRight = RIGHTMOST_BUTTON_PRESSED;
constexpr DWORD kMiddle = FROM_LEFT_2ND_BUTTON_PRESSED;
constexpr std::uint16_t kCtrlC = 0x2E03;

INPUT_RECORD Mouse(int column, int row, DWORD buttons, DWORD flags = 0) {
  INPUT_RECORD record{};
  record.EventType = MOUSE_EVENT;
  record.Event.MouseEvent.dwMousePosition = {static_cast<SHORT>(column), static_cast<SHORT>(row)};
  record.Event.MouseEvent.dwButtonState = buttons;
  record.Event.MouseEvent.dwEventFlags = flags;
  return record;
}

INPUT_RECORD Moved(int column, int row, DWORD buttons = 0) { return Mouse(column, row, buttons, MOUSE_MOVED); }

// The wheel's turn rides in the high word, positive away from the user.
INPUT_RECORD Wheel(int delta) {
  return Mouse(10, 10, static_cast<DWORD>(static_cast<WORD>(static_cast<SHORT>(delta))) << 16, MOUSE_WHEELED);
}

INPUT_RECORD Key(WORD virtualKey, wchar_t character, DWORD state = 0, WORD repeats = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = repeats;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

INPUT_RECORD CtrlCKey() { return Key('C', 0x03, LEFT_CTRL_PRESSED); }

INPUT_RECORD OfType(WORD type) {
  INPUT_RECORD record{};
  record.EventType = type;
  return record;
}

// A console whose input comes from the router alone, with the mouse started as a program
// starts it.
class RoutedRecords : public testing::Test {
 protected:
  RoutedRecords() { InitMouse(); }

  ConsoleAction Route(const INPUT_RECORD& record, CtrlC ctrlC = CtrlC::kEndsRun) {
    const ConsoleAction action = router_.Route(record, view_, origin_, ctrlC, console_.Input());
    console_.PumpInput();
    return action;
  }
  // What the program reads next lets the next event in, as a poll does.
  template <typename Query>
  auto Read(Query query) {
    const auto answer = query();
    console_.PumpInput();
    return answer;
  }

  HeadlessBackend console_;
  ScopedBackend installed_{console_};
  PictureView view_;
  COORD origin_{0, 0};
  ConsoleInputRouter router_;
};

TEST_F(RoutedRecords, AClickCountsOnePressAndOneReleaseWhereThePointerWent) {
  EXPECT_EQ(Route(Moved(12, 7)), ConsoleAction::kInput);
  EXPECT_EQ(Route(Mouse(12, 7, kLeft)), ConsoleAction::kInput);
  EXPECT_EQ(Route(Mouse(12, 7, 0)), ConsoleAction::kInput);
  EXPECT_EQ(GetMouseColumn(), 12);
  EXPECT_EQ(GetMouseRow(), 7);
  EXPECT_TRUE(Read(MouseMoved));
  EXPECT_EQ(Read(LeftPressCount), 1);
  EXPECT_EQ(Read(LeftReleaseCount), 1);
  EXPECT_EQ(Read(RightPressCount), 0);
}

TEST_F(RoutedRecords, EachButtonCountsApartAndTheMiddleOneOnlyMovesThePointer) {
  Route(Mouse(3, 4, kRight));
  EXPECT_TRUE(IsRightButtonDown());
  EXPECT_FALSE(IsLeftButtonDown());
  EXPECT_EQ(Read(RightPressCount), 1);
  // The left goes down while the right is held: one record, one change.
  Route(Mouse(3, 4, kRight | kLeft));
  EXPECT_EQ(Read(LeftPressCount), 1);
  Route(Mouse(3, 4, kLeft));
  EXPECT_EQ(Read(RightReleaseCount), 1);
  Route(Mouse(5, 6, kLeft | kMiddle));
  EXPECT_EQ(GetMouseColumn(), 5);
  EXPECT_TRUE(IsLeftButtonDown());
  EXPECT_EQ(Read(LeftPressCount), 0);
}

TEST_F(RoutedRecords, ASecondPressOfADoubleClickCountsAsAPress) {
  Route(Mouse(8, 8, kLeft));
  Route(Mouse(8, 8, 0));
  Route(Mouse(8, 8, kLeft, DOUBLE_CLICK));
  Route(Mouse(8, 8, 0));
  EXPECT_EQ(Read(LeftPressCount), 1);
  EXPECT_EQ(Read(LeftReleaseCount), 1);
  EXPECT_EQ(Read(LeftPressCount), 1);
  EXPECT_EQ(Read(LeftReleaseCount), 1);
}

TEST_F(RoutedRecords, WheelNotchesCountUpNegative) {
  // Where the wheel turns, so that no movement waits to be seen before the notches.
  Route(Moved(10, 10));
  EXPECT_TRUE(Read(MouseMoved));
  Route(Wheel(WHEEL_DELTA));
  EXPECT_EQ(Read(WheelNotches), -1);
  Route(Wheel(-2 * WHEEL_DELTA));
  EXPECT_EQ(Read(WheelNotches), 2);
  // A fine wheel's small step is still a notch; the horizontal wheel is none.
  Route(Wheel(30));
  EXPECT_EQ(Read(WheelNotches), -1);
  EXPECT_EQ(Route(Mouse(10, 10, static_cast<DWORD>(WHEEL_DELTA) << 16, MOUSE_HWHEELED)), ConsoleAction::kNone);
  EXPECT_EQ(Read(WheelNotches), 0);
}

TEST_F(RoutedRecords, PositionsCountFromTheWindowsCorner) {
  origin_ = {0, 30};  // the buffer scrolled by 30 rows
  Route(Moved(40, 32));
  EXPECT_EQ(GetMouseColumn(), 40);
  EXPECT_EQ(GetMouseRow(), 2);
  // One row short: the view of the last 24 rows puts the window's first row on picture row 1.
  origin_ = {0, 0};
  view_.Resize(80, 24);
  ScreenBuffer lastRowsDrawn{};
  lastRowsDrawn[static_cast<std::size_t>(CellOffset(1, kScreenRows))] = 'x';
  view_.FollowPicture(lastRowsDrawn, true, 12);
  Route(Moved(0, 0));
  EXPECT_EQ(GetMouseRow(), 1);
}

TEST_F(RoutedRecords, AButtonLetGoOutsideThePictureIsLiftedWithoutAClick) {
  view_.Resize(120, 40);
  Route(Mouse(5, 5, kLeft));
  EXPECT_EQ(Read(LeftPressCount), 1);
  EXPECT_EQ(Route(Moved(100, 30, kLeft)), ConsoleAction::kNone);
  EXPECT_EQ(Route(Mouse(100, 30, 0)), ConsoleAction::kInput);
  EXPECT_FALSE(IsLeftButtonDown());
  EXPECT_EQ(Read(LeftReleaseCount), 0);
  EXPECT_EQ(GetMouseColumn(), 5);
}

TEST_F(RoutedRecords, KeysReachTheKeyboardWithTheirRepeats) {
  EXPECT_EQ(Route(Key('A', L'a', 0, 3)), ConsoleAction::kInput);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(PollKey), 'a') << i;
  EXPECT_EQ(Read(PollKey), key::kNone);
  EXPECT_EQ(Route(Key(VK_SHIFT, 0, SHIFT_PRESSED)), ConsoleAction::kNone);
}

TEST_F(RoutedRecords, CtrlCEndsTheRunUnlessTheDialogTakesItAsAKey) {
  EXPECT_EQ(Route(CtrlCKey(), CtrlC::kEndsRun), ConsoleAction::kInterrupt);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(Route(CtrlCKey(), CtrlC::kKey), ConsoleAction::kInput);
  EXPECT_EQ(Read(ReadKeyWord), kCtrlC);
}

TEST_F(RoutedRecords, WhileTheNoticeStandsOnlyCtrlCGetsThrough) {
  for (const auto& [columns, rows] : {std::pair{60, 20}, {79, 30}, {100, 23}}) {
    view_.Resize(columns, rows);
    EXPECT_EQ(Route(Key('A', L'a')), ConsoleAction::kNone);
    EXPECT_EQ(Route(Mouse(5, 5, kLeft)), ConsoleAction::kNone);
    EXPECT_FALSE(IsLeftButtonDown());
    // The notice says Ctrl+C quits, whatever the dialog behind it makes of the key.
    EXPECT_EQ(Route(CtrlCKey(), CtrlC::kKey), ConsoleAction::kInterrupt);
    EXPECT_EQ(Route(Mouse(5, 5, 0)), ConsoleAction::kInput);  // the lift of whatever was held
  }
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(Read(LeftReleaseCount), 0);
}

TEST_F(RoutedRecords, ANewWindowSizeIsTheBackendsAndFocusAndMenusAreNobodys) {
  EXPECT_EQ(Route(OfType(WINDOW_BUFFER_SIZE_EVENT)), ConsoleAction::kResize);
  EXPECT_EQ(Route(OfType(FOCUS_EVENT)), ConsoleAction::kNone);
  EXPECT_EQ(Route(OfType(MENU_EVENT)), ConsoleAction::kNone);
}

}  // namespace
