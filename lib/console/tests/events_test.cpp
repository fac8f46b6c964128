#include "console/events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <tuple>

#include "console/clock.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "testsupport/headless_console_test.h"

namespace {

struct Event {
  MouseAction action;
  KeyCode key;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << "{action " << e.action << ", key " << e.key << "}";
}

class EventsTest : public HeadlessConsoleTest {
 protected:
  Event Next(int pauseMs = 0, bool keysDrivePointer = false) {
    Event e{};
    GetEvent(e.action, e.key, pauseMs, keysDrivePointer);
    return e;
  }
};

// A dialog that scrolls with the wheel gets its notches with both outputs zero; the others never
// hear of it, and a turn left unread does not keep them from waiting.
TEST_F(EventsTest, TheWheelReachesOnlyTheDialogsThatAskForIt) {
  console.Wheel(2).Wait(0).Wheel(-3).Wait(100).Key(0x1E61);  // turns that arrive together add up
  Event e{};
  std::int16_t notches = 0;
  GetEvent(e.action, e.key, 50, false, notches);
  EXPECT_EQ(e, (Event{0, 0}));
  EXPECT_EQ(notches, -1);
  EXPECT_EQ(Next(50), (Event{0, 'a'}));
  console.Wheel(1).Wait(100).Key(0x1E62);
  EXPECT_EQ(Next(50), (Event{0, 'b'}));  // the key, after the dropped turn
  console.Key(0x1E61);
  GetEvent(e.action, e.key, 50, false, notches);
  EXPECT_EQ(e, (Event{0, 'a'}));
  EXPECT_EQ(notches, 0);
}

TEST_F(EventsTest, AQuickClickIsAPressThenAReleaseOnTheNextCall) {
  console.MoveMouse(5, 5).Wait(0).Press().Wait(0).Release();
  EXPECT_EQ(Next(50), (Event{0, 0}));  // the movement came first
  EXPECT_EQ(Next(50), (Event{5, 0}));
  EXPECT_EQ(Next(50), (Event{8, 0}));
  console.Press(MouseDriver::kRight).Release(MouseDriver::kRight);
  EXPECT_EQ(Next(), (Event{4, 0}));
  EXPECT_EQ(Next(), (Event{7, 0}));
}

// Events that arrive together come out one by one in the order they came: each click is its
// own, and a key after them waits for them.
TEST_F(EventsTest, ClicksAndKeysSentTogetherComeOutInTheirOrder) {
  console.Key(0x1E62).Wait(0).Press().Wait(0).Release().Wait(0).Press().Wait(0).Release().Wait(0).Key(0x1E61);
  console.Wait(0).Press(MouseDriver::kRight).Wait(0).Release(MouseDriver::kRight).Wait(0).Key(0x1B5D);
  console.PumpInput();
  EXPECT_EQ(Next(), (Event{0, 98}));
  EXPECT_EQ(Next(), (Event{5, 0}));
  EXPECT_EQ(Next(), (Event{8, 0}));
  EXPECT_EQ(Next(), (Event{5, 0}));
  EXPECT_EQ(Next(), (Event{8, 0}));
  EXPECT_EQ(Next(), (Event{0, 97}));
  EXPECT_EQ(Next(), (Event{4, 0}));
  EXPECT_EQ(Next(), (Event{7, 0}));
  EXPECT_EQ(Next(), (Event{0, 93}));
}

// While the dialog reads the pointer's cell for an event, the next event must not move it.
TEST_F(EventsTest, EachClickIsReadAtItsOwnCell) {
  console.MoveMouse(9, 4).Wait(0).Press().Wait(0).Release().Wait(0).MoveMouse(19, 5).Wait(0).Press().Wait(0).Release();
  console.PumpInput();
  for (const auto& [action, column, row] :
       {std::tuple{0, 9, 4}, {5, 9, 4}, {8, 9, 4}, {0, 19, 5}, {5, 19, 5}, {8, 19, 5}}) {
    EXPECT_EQ(Next(50), (Event{static_cast<MouseAction>(action), 0}));
    EXPECT_EQ(GetMouseColumn(), column);
    EXPECT_EQ(GetMouseRow(), row);
  }
}

TEST_F(EventsTest, FortyClicksInOneGoAreFortyClicks) {
  for (int i = 0; i < 40; ++i) console.Wait(0).Press().Wait(0).Release();
  console.Wait(0).Key(0x1E61);
  int clicks = 0;
  for (Event e = Next(50); e.key == 0; e = Next(50)) clicks += mouse_action::IsClick(e.action) ? 1 : 0;
  EXPECT_EQ(clicks, 40);
}

TEST_F(EventsTest, AHeldButtonIsReportedOnEveryCall) {
  console.Press();
  EXPECT_EQ(Next(50), (Event{5, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Next(50), (Event{1, 0}));
  const std::int64_t before = console.NowMs();
  Next(50);
  EXPECT_EQ(console.NowMs() - before, 50);  // the pause paces the repeats
  console.Key(0x1C0D);
  EXPECT_EQ(Next(50), (Event{0, 13}));  // a key while the button is held
}

TEST_F(EventsTest, WithoutAPauseAHeldButtonRepeatsPacedInsteadOfSpinning) {
  console.Press().Wait(1'000).Release();
  EXPECT_EQ(Next(), (Event{5, 0}));
  int held = 0;
  Event e{};
  while ((e = Next()) == Event{1, 0}) ++held;
  EXPECT_EQ(e, (Event{8, 0}));
  // One repeat every 20 ms of the clock: the second it was held gives about fifty.
  EXPECT_GE(held, 45);
  EXPECT_LE(held, 52);
}

TEST_F(EventsTest, APausingCallerGetsTheHeldButtonWithoutExtraWait) {
  console.Press().Wait(1'000).Release();
  EXPECT_EQ(Next(), (Event{5, 0}));
  const std::int64_t start = console.NowMs();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Next(), (Event{1, 0}));
    DelayMs(350);  // as the item form does between two steps of a held NEXT
  }
  EXPECT_EQ(console.NowMs() - start, 3 * 350);
}

TEST_F(EventsTest, KeysDriveThePointerWithWrapAround) {
  SetMouseColumn(79);
  SetMouseRow(0);
  console.Key(0x4800).Key(0x4D00).Key(0x1C0D).Key(0x1C0A).Key(0x4B00).Key(0x5000).Key(0x011B);
  EXPECT_EQ(Next(0, true), (Event{0, 0}));
  EXPECT_EQ(GetMouseRow(), 24);
  EXPECT_EQ(Next(0, true), (Event{0, 0}));
  EXPECT_EQ(GetMouseColumn(), 0);
  EXPECT_EQ(Next(0, true), (Event{8, 0}));
  EXPECT_EQ(Next(0, true), (Event{7, 0}));
  EXPECT_EQ(GetMouseColumn(), 0);
  EXPECT_EQ(GetMouseRow(), 24);
  Next(0, true);
  EXPECT_EQ(GetMouseColumn(), 79);
  Next(0, true);
  EXPECT_EQ(GetMouseRow(), 0);
  EXPECT_EQ(Next(0, true), (Event{0, 27}));
}

TEST_F(EventsTest, WithoutPointerDrivingEnterAndArrowsAreKeys) {
  console.Key(0x1C0D).Key(0x5000).Key(0x4B00).Key(0x4D00).Key(0x4800);
  for (const KeyCode k : {13, 602, 604, 606, 608}) EXPECT_EQ(Next(50), (Event{0, k}));
}

// The pause of the list dialogs only bounds how often they poll: a key that arrives during it
// is answered at once, not when the pause would have ended.
TEST_F(EventsTest, InputEndsThePause) {
  console.Wait(10).Key(0x011B);
  const std::int64_t start = console.NowMs();
  EXPECT_EQ(Next(50), (Event{0, 27}));
  EXPECT_EQ(console.NowMs() - start, 10);
}

// Idle, the poller sleeps until the next input or the idle limit, whichever comes first: it
// never wakes before the limit (it would find nothing and poll again and again) nor sleeps past it.
TEST_F(EventsTest, IdlingSleepsUntilInputOrTheIdleLimit) {
  console.Wait(179'000).Key(0x1E61).Wait(200'000).Key(0x1E62).Key(0x1E63);
  EXPECT_EQ(Next(50), (Event{0, 97}));
  EXPECT_EQ(console.WaitCount(), 2);  // the pause, then one sleep to the key
  EXPECT_EQ(console.NowMs(), 179'000);

  const std::int64_t idleStart = console.NowMs();
  const int waitsBefore = console.WaitCount();
  std::int64_t saverStartMs = -1;
  int waitsUntilSaver = -1;
  console.OnPresent([&](const ScreenModel& screen) {
    bool dimmed = false;
    for (std::size_t i = 1; i < screen.cells.size(); i += 2) dimmed = dimmed || screen.cells[i] == 8;
    if (saverStartMs >= 0 || !dimmed) return;
    saverStartMs = console.NowMs();
    waitsUntilSaver = console.WaitCount() - waitsBefore;
  });
  EXPECT_EQ(Next(50), (Event{0, 99}));  // b ended the saver
  EXPECT_EQ(waitsUntilSaver, 2);        // the pause, then one sleep to the limit
  // The limit: the first whole tick (18.2 a second) past 180 seconds.
  EXPECT_GT(saverStartMs - idleStart, 180'000);
  EXPECT_LE(saverStartMs - idleStart, 180'000 + 2 * 55);
}

TEST_F(EventsTest, AKeystrokeWithCodeZeroDoesNotReturn) {
  console.Key(0x5230).Key(0x1E61);
  EXPECT_EQ(Next(), (Event{0, 97}));
}

class ScreenSaverTest : public EventsTest {
 protected:
  ScreenBuffer picture{};

  void SetUp() override {
    EventsTest::SetUp();
    for (std::size_t i = 0; i < picture.size(); i += 2) {
      picture[i] = static_cast<std::uint8_t>('A' + i % 26);
      picture[i + 1] = static_cast<std::uint8_t>(i % 7 == 0 ? 8 : 0x1E + i % 3);
    }
    WriteScreenRect(1, 1, 80, 25, picture);
  }

  ScreenBuffer Screen() {
    ScreenBuffer now{};
    ReadScreenRect(1, 1, 80, 25, now);
    return now;
  }
};

TEST_F(ScreenSaverTest, StartsAfter180IdleSecondsAndTheEndingKeyIsConsumed) {
  const auto realStart = std::chrono::steady_clock::now();
  console.Wait(179'000).Key(0x1E61);  // activity before the limit: no saver
  EXPECT_EQ(Next(50), (Event{0, 97}));
  EXPECT_EQ(Screen(), picture);
  console.Wait(200'000).Key(0x1E62).Key(0x1E63);
  EXPECT_EQ(Next(50), (Event{0, 99}));  // 'b' ended the saver and was consumed
  EXPECT_EQ(Screen(), picture);         // restored exactly, undimmed cells included
  EXPECT_TRUE(console.Mouse().PointerShown());
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
}

TEST_F(ScreenSaverTest, DimsEveryCellWhileIdleThenWaits) {
  HideMouse();
  bool fullyDimmed = false;
  console.OnPresent([&](const ScreenModel& screen) {
    bool all = true;
    for (std::size_t i = 1; i < screen.cells.size(); i += 2) all = all && screen.cells[i] == 8;
    fullyDimmed = fullyDimmed || all;
  });
  console.Wait(400'000).Key(0x1E61);
  RunScreenSaver();
  EXPECT_TRUE(fullyDimmed);
  // It faded over a few seconds, then waited for the key without stepping the clock.
  EXPECT_EQ(console.NowMs(), 400'000);
  EXPECT_EQ(Screen(), picture);
  EXPECT_TRUE(console.Mouse().PointerShown());  // shown at the end even if hidden before
}

TEST_F(ScreenSaverTest, AClickEndsItAndOnlyThePressIsReported) {
  console.Wait(181'000).Press().Wait(0).Release();
  EXPECT_EQ(Next(50), (Event{5, 0}));
  EXPECT_EQ(Screen(), picture);
  console.Key(0x1E61);
  EXPECT_EQ(Next(50), (Event{0, 97}));  // the release was consumed by the saver
}

TEST_F(ScreenSaverTest, AMoveEndsItWithoutBeingReported) {
  console.Wait(181'000).MoveMouse(10, 10).Wait(5'000).Key(0x1E61);
  EXPECT_EQ(Next(50), (Event{0, 97}));
  EXPECT_EQ(Screen(), picture);
}

TEST_F(ScreenSaverTest, HoldingAButtonDoesNotEndItReleasingDoes) {
  console.Wait(181'000).Press().Wait(10'000).Release();
  EXPECT_EQ(Next(50), (Event{5, 0}));
  EXPECT_GE(console.NowMs(), 191'000);
  EXPECT_EQ(Screen(), picture);
}

}  // namespace
