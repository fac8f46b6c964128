// Decoded input events on their way to the keyboard, the mouse driver or the backend, for
// terminals of every size.
#include "terminal_backend/terminal_event_router.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "driver_calls.h"

namespace {

// Keyboard words hold the scan code in the high byte and the character in the low one: 0x1E61 is
// scan code 0x1E with 0x61, "a", and 0x2E03 is the C key with control character 3.
constexpr std::uint16_t kLetterA = 0x1E61;
constexpr std::uint16_t kCtrlC = 0x2E03;
constexpr std::uint16_t kCtrlL = 0x260C;
constexpr std::uint16_t kCtrlZ = 0x2C1A;

// Column and row count from 0 here, so the last cell of the 80x25 picture is 79, 24.
MouseReport Report(MouseReport::Action action, int column, int row,
                   MouseReport::Button button = MouseReport::Button::kLeft) {
  MouseReport report;
  report.action = action;
  report.button = button;
  report.column = column;
  report.row = row;
  return report;
}

// An event that holds no alternative but the empty one was dropped by the router.
bool Nothing(const RoutedEvent& event) { return std::holds_alternative<std::monostate>(event); }

bool IsWord(const RoutedEvent& event, std::uint16_t word) {
  // get_if gives null for an event of another kind, so a misrouted event fails the expectation
  // instead of throwing.
  const auto* routed = std::get_if<std::uint16_t>(&event);
  return routed != nullptr && *routed == word;
}

bool IsAction(const RoutedEvent& event, TerminalAction action) {
  const auto* routed = std::get_if<TerminalAction>(&event);
  return routed != nullptr && *routed == action;
}

TerminalEventRouter RouterFor(int columns, int rows) {
  TerminalEventRouter router;
  router.Resize(columns, rows);
  return router;
}

// A row (1-based) of spaces in one attribute.
struct BlankRow {
  int row;
  std::uint8_t attribute;
};

// A picture with something drawn in the given rows (1-based) and rows of spaces in their
// attributes, black and blank elsewhere.
ScreenBuffer PictureWithRows(std::initializer_list<int> rows, std::initializer_list<BlankRow> blankRows = {}) {
  ScreenBuffer picture{};
  for (const BlankRow& blank : blankRows) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const auto offset = static_cast<std::size_t>(CellOffset(column, blank.row));
      picture[offset] = ' ';
      picture[offset + 1] = blank.attribute;
    }
  }
  for (const int row : rows) picture[static_cast<std::size_t>(CellOffset(40, row))] = 'x';
  return picture;
}

TEST(TerminalEventRouter, KeysGoToTheKeyboardAndTheTerminalsOwnKeysToTheBackend) {
  const TerminalEventRouter router = RouterFor(80, 25);
  EXPECT_TRUE(IsWord(router.Route(kLetterA, CtrlC::kEndsRun), kLetterA));
  EXPECT_TRUE(IsAction(router.Route(kCtrlZ, CtrlC::kKey), TerminalAction::kSuspend));
  EXPECT_TRUE(IsAction(router.Route(kCtrlL, CtrlC::kKey), TerminalAction::kRepaint));
  // Ctrl+C ends the run unless the dialog gives it a meaning of its own.
  EXPECT_TRUE(IsAction(router.Route(kCtrlC, CtrlC::kEndsRun), TerminalAction::kInterrupt));
  // The same key word goes two ways: the second argument of Route decides, and it is passed with
  // each call rather than kept in the router.
  EXPECT_TRUE(IsWord(router.Route(kCtrlC, CtrlC::kKey), kCtrlC));
}

struct OffsetCase {
  const char* name;
  int columns, rows;
  std::initializer_list<int> drawnRows;
  int viewTop;
  int viewRows;
  std::initializer_list<BlankRow> blankRows = {};
};

class TerminalView : public testing::TestWithParam<OffsetCase> {};

// Which picture rows the terminal shows, and where a click on its first row lands.
TEST_P(TerminalView, ShowsTheRowsTheDialogDrawsIn) {
  const OffsetCase& c = GetParam();
  TerminalEventRouter router = RouterFor(c.columns, c.rows);
  router.FollowPicture(PictureWithRows(c.drawnRows, c.blankRows), true, 12);
  EXPECT_EQ(router.ViewTop(), c.viewTop);
  EXPECT_EQ(router.ViewRows(), c.viewRows);
  const RoutedEvent press = router.Route(Report(MouseReport::Action::kPress, 3, 0), CtrlC::kEndsRun);
  ASSERT_TRUE(std::holds_alternative<MouseReport>(press));
  EXPECT_EQ(std::get<MouseReport>(press).row, c.viewTop);
  EXPECT_EQ(std::get<MouseReport>(press).column, 3);
}

const OffsetCase kOffsetCases[] = {
    {"WholePicture", 80, 25, {1, 25}, 0, 25},
    {"LargerTerminal", 120, 40, {25}, 0, 25},
    {"ShortTerminalDialogInTheMiddle", 80, 24, {5, 19}, 0, 24},
    {"ShortTerminalLastRowDrawn", 80, 24, {2, 25}, 1, 24},
    {"ShortTerminalFirstRowDrawn", 100, 24, {1, 23}, 0, 24},
    {"ShortTerminalBothEdgesDrawn", 80, 24, {1, 25}, 0, 24},
    // Spaces on a coloured background show; on black they do not, whatever their foreground.
    {"ShortTerminalLastRowBlankOnColour", 80, 24, {2}, 1, 24, {{25, 0x1F}}},
    {"ShortTerminalFirstRowBlankOnColour", 80, 24, {24}, 0, 24, {{1, 0x40}}},
    {"ShortTerminalBlankOnBlackIsEmpty", 80, 24, {2}, 0, 24, {{25, 0x0E}}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalView, testing::ValuesIn(kOffsetCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TerminalEventRouter, TheViewFollowsThePointerIntoTheRowLeftOut) {
  TerminalEventRouter router = RouterFor(80, 24);
  // Rows 4 and 22 fit on the terminal from either top, which leaves the choice to the pointer.
  const ScreenBuffer dialog = PictureWithRows({4, 22});
  // From top 0 the 24 terminal rows show picture rows 0 to 23, so a pointer on row 23 is still
  // visible and nothing moves.
  router.FollowPicture(dialog, true, 23);
  EXPECT_EQ(router.ViewTop(), 0);
  router.FollowPicture(dialog, true, 24);  // moved to the last row, which was left out
  EXPECT_EQ(router.ViewTop(), 1);
  router.FollowPicture(dialog, true, 1);  // still on the terminal: the view stays
  EXPECT_EQ(router.ViewTop(), 1);
  // The last terminal row, 23, plus the view's top, 1, gives picture row 24, which could not be
  // clicked before the view moved.
  EXPECT_EQ(std::get<MouseReport>(router.Route(Report(MouseReport::Action::kMove, 0, 23), CtrlC::kKey)).row, 24);
  router.FollowPicture(dialog, false, 0);  // a hidden pointer leads nowhere
  EXPECT_EQ(router.ViewTop(), 1);
  // Row 0 lies above a view that starts at 1, so the view goes back to the top.
  router.FollowPicture(dialog, true, 0);
  EXPECT_EQ(router.ViewTop(), 0);
  // What the dialog draws comes before the pointer.
  router.FollowPicture(PictureWithRows({1, 12}), true, 24);
  EXPECT_EQ(router.ViewTop(), 0);
}

TEST(TerminalEventRouter, MouseOutsideThePictureIsIgnoredButLetsHeldButtonsGo) {
  const TerminalEventRouter router = RouterFor(120, 40);
  // Column 80 and row 25 are the first ones beyond the picture, though both lie on this 120x40
  // terminal.
  for (const auto action : {MouseReport::Action::kMove, MouseReport::Action::kPress, MouseReport::Action::kWheelUp}) {
    EXPECT_TRUE(Nothing(router.Route(Report(action, 80, 3), CtrlC::kEndsRun))) << static_cast<int>(action);
    EXPECT_TRUE(Nothing(router.Route(Report(action, 3, 25), CtrlC::kEndsRun))) << static_cast<int>(action);
  }
  // A release cannot be dropped like the rest: the driver would go on reporting the button as
  // held. It comes back without a position, but with its button.
  const RoutedEvent release = router.Route(Report(MouseReport::Action::kRelease, 100, 30), CtrlC::kEndsRun);
  ASSERT_TRUE(std::holds_alternative<LostRelease>(release));
  EXPECT_EQ(std::get<LostRelease>(release).button, MouseReport::Button::kLeft);
  // The picture's last cell is still in it.
  EXPECT_TRUE(
      std::holds_alternative<MouseReport>(router.Route(Report(MouseReport::Action::kMove, 79, 24), CtrlC::kKey)));
}

// The old form's bytes wrap at 256: on a wider or taller terminal a small coordinate may be one
// 256 further, and the report is taken as lying outside the picture.
TEST(TerminalEventRouter, OldFormReportsThatMayHaveWrappedAreIgnoredButLetHeldButtonsGo) {
  const auto oldForm = [](MouseReport::Action action, int column, int row) {
    MouseReport report = Report(action, column, row);
    report.coordinatesWrap = true;
    return report;
  };
  struct Case {
    int columns, rows;
    int column, row;
    bool inPicture;
    const char* why;
  };
  // A coordinate is doubtful when adding 256 still gives a place on the terminal. With 300
  // columns, 43 + 256 = 299 is the last column, so 43 is refused, but 44 + 256 = 300 is outside,
  // so 44 stands. Rows follow the same rule, and one doubtful coordinate is enough to refuse the
  // report.
  const Case cases[] = {
      {80, 25, 10, 5, true, "no coordinate beyond 255"},
      {256, 25, 0, 5, true, "the last column, 255, comes as a byte below 33"},
      {300, 25, 44, 5, true, "300 is no column of a 300-column terminal"},
      {300, 25, 43, 5, false, "it may be 299"},
      {300, 25, 79, 5, true, "the picture's last column"},
      {100, 270, 10, 14, true, "270 is no row"},
      {100, 270, 10, 13, false, "it may be row 269"},
      {300, 300, 5, 5, false, "both may have wrapped"},
      {300, 25, -1, 5, false, "a byte that wrapped beyond 255"},
      {80, 25, 10, -1, false, "a byte that wrapped beyond 255"},
  };
  for (const Case& c : cases) {
    const TerminalEventRouter router = RouterFor(c.columns, c.rows);
    const RoutedEvent press = router.Route(oldForm(MouseReport::Action::kPress, c.column, c.row), CtrlC::kKey);
    EXPECT_EQ(std::holds_alternative<MouseReport>(press), c.inPicture) << c.why;
    if (c.inPicture) continue;
    EXPECT_TRUE(Nothing(press));
    // The same doubtful position as a release must still free the button, so it turns into a
    // LostRelease instead of nothing.
    const RoutedEvent release = router.Route(oldForm(MouseReport::Action::kRelease, c.column, c.row), CtrlC::kKey);
    EXPECT_TRUE(std::holds_alternative<LostRelease>(release)) << c.why;
  }
  // The newer forms carry whole numbers.
  EXPECT_TRUE(std::holds_alternative<MouseReport>(
      RouterFor(300, 25).Route(Report(MouseReport::Action::kPress, 10, 5), CtrlC::kKey)));
}

TEST(TerminalEventRouter, WhileTheNoticeStandsOnlyTheTerminalsOwnKeysGetThrough) {
  // One size is too small both ways, one lacks a single column and one a single row; 80x24,
  // checked at the end, is just enough.
  for (const auto& [columns, rows] : {std::pair{60, 20}, {79, 30}, {100, 23}}) {
    const TerminalEventRouter router = RouterFor(columns, rows);
    EXPECT_TRUE(router.NoticeShown());
    EXPECT_TRUE(Nothing(router.Route(kLetterA, CtrlC::kEndsRun)));
    // The notice says Ctrl+C quits, whatever the dialog behind it makes of the key.
    EXPECT_TRUE(IsAction(router.Route(kCtrlC, CtrlC::kKey), TerminalAction::kInterrupt));
    EXPECT_TRUE(IsAction(router.Route(kCtrlL, CtrlC::kKey), TerminalAction::kRepaint));
    EXPECT_TRUE(Nothing(router.Route(Report(MouseReport::Action::kPress, 5, 5), CtrlC::kKey)));
    EXPECT_TRUE(Nothing(router.Route(Report(MouseReport::Action::kWheelDown, 5, 5), CtrlC::kKey)));
    EXPECT_TRUE(
        std::holds_alternative<LostRelease>(router.Route(Report(MouseReport::Action::kRelease, 5, 5), CtrlC::kKey)));
  }
  EXPECT_FALSE(RouterFor(80, 24).NoticeShown());
}

// What the driver then answers, through the input queue and the mouse layer's driver functions.
struct Driver {
  InputQueue queue;
  MouseDriver mouse;
  KeyboardBuffer keyboard;
  // The driver has to be reset and given its ranges before events reach it. These are in units of
  // 8 to a cell: 632 is 79 * 8 and 192 is 24 * 8.
  Driver() { StartDriver(mouse); }
  void Queue(const RoutedEvent& event) {
    // Routing only puts the event in the queue; Release then hands it on to the keyboard buffer or
    // the mouse driver, where the tests look for it.
    QueueRoutedEvent(event, queue);
    queue.Release(keyboard, mouse);
  }
  MouseRegisters Query(std::uint16_t function, std::uint16_t bx = 0) {
    queue.Release(keyboard, mouse);
    // The leading colons pick the free function of driver_calls.h; without them the name would
    // find this member, which does not take a driver.
    return ::Query(mouse, function, bx);
  }
};

TEST(QueueRoutedEvent, ALostReleaseLiftsTheButtonWithoutAClick) {
  Driver driver;
  driver.Queue(Report(MouseReport::Action::kPress, 10, 10, MouseReport::Button::kRight));
  // Function 3 answers with the buttons held, where bit 1 (value 2) is the right one. Functions 5
  // and 6 count presses and releases of the button given in bx, 1 being the right.
  EXPECT_EQ(driver.Query(3).bx, 2);
  EXPECT_EQ(driver.Query(5, 1).bx, 1);
  driver.Queue(LostRelease{MouseReport::Button::kRight});
  EXPECT_EQ(driver.Query(3).bx, 0);
  // The button is up, yet no release is counted, so a program that acts on counted releases sees
  // no click.
  EXPECT_EQ(driver.Query(6, 1).bx, 0);
}

// The old mouse report's release does not say which button: outside the picture it lifts both.
TEST(QueueRoutedEvent, AnOldFormReleaseOutsideThePictureLiftsEveryButton) {
  const TerminalEventRouter router = RouterFor(120, 40);
  // kNone stands for a release that names no button; the router hands it on as a LostRelease all
  // the same.
  const RoutedEvent release =
      router.Route(Report(MouseReport::Action::kRelease, 100, 30, MouseReport::Button::kNone), CtrlC::kKey);
  ASSERT_TRUE(std::holds_alternative<LostRelease>(release));
  Driver driver;
  driver.Queue(Report(MouseReport::Action::kPress, 10, 10, MouseReport::Button::kLeft));
  EXPECT_EQ(driver.Query(5, 0).bx, 1);
  driver.Queue(Report(MouseReport::Action::kPress, 10, 10, MouseReport::Button::kRight));
  EXPECT_EQ(driver.Query(5, 1).bx, 1);
  driver.Queue(release);
  EXPECT_EQ(driver.Query(3).bx, 0);
  EXPECT_EQ(driver.Query(6, 0).bx, 0);
  EXPECT_EQ(driver.Query(6, 1).bx, 0);
}

TEST(QueueRoutedEvent, WheelNotchesAreCountedAtThePointer) {
  Driver driver;
  for (const auto action : {MouseReport::Action::kWheelDown, MouseReport::Action::kWheelDown,
                            MouseReport::Action::kWheelUp, MouseReport::Action::kWheelDown}) {
    driver.Queue(Report(action, 30, 7, MouseReport::Button::kNone));
  }
  // The driver gives positions in eighths of a cell: column 30 is 240 and row 7 is 56.
  EXPECT_EQ(driver.Query(3).cx, 30 * 8);
  EXPECT_EQ(driver.Query(3).dx, 7 * 8);
  // With 0xFFFF in bx, function 5 gives the wheel count instead of a button's. Downward notches
  // add and upward ones subtract: 1 + 1 - 1 + 1 = 2.
  EXPECT_EQ(driver.Query(5, 0xFFFF).bx, 2);
  EXPECT_EQ(driver.Query(5, 0xFFFF).bx, 0);  // reset when read
  EXPECT_EQ(driver.Query(5, 0).bx, 0);       // no button was pressed
  EXPECT_TRUE(driver.keyboard.Empty());
}

TEST(QueueRoutedEvent, KeysReachTheKeyboardAndActionsNothing) {
  Driver driver;
  driver.Queue(RoutedEvent{kLetterA});
  // Neither an action nor an empty event may leave anything behind, so the letter must be the only
  // word popped and the queue must end empty.
  driver.Queue(TerminalAction::kRepaint);
  driver.Queue(RoutedEvent{});
  ASSERT_FALSE(driver.keyboard.Empty());
  EXPECT_EQ(driver.keyboard.Pop(), kLetterA);
  EXPECT_TRUE(driver.keyboard.Empty());
  EXPECT_TRUE(driver.queue.Empty());
}

}  // namespace
