/*
 * Checks how dialog events relate to windows and how they are read from the console. The first
 * part builds events by hand and tests them against one fixed window, case by case from a table.
 * The second part queues mouse, wheel and key input on a headless console and looks at what
 * NextDialogEvent makes of it.
 */
#include "window/dialog_event.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <ostream>
#include <string>

#include "testsupport/headless_console_test.h"

namespace {

// The last four fields are the expected answers. A tap counts as a click and also scrolls, a plain
// release only clicks, and a held button scrolls without clicking.
struct HitCase {
  const char* name;
  MouseAction action;
  bool tap;
  int column, row;
  bool on, click, held, scrolls;
};

// GoogleTest finds this by its name and prints the case's name when a test fails.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

// The window covers columns 10-21, rows 3-5, with a shadow that is no part of it.
const HitCase kHitCases[] = {
    {"LeftReleaseOnTheTopLeftCorner", mouse_action::kLeftReleased, false, 10, 3, true, true, false, false},
    {"RightReleaseOnTheBottomRightCorner", mouse_action::kRightReleased, false, 21, 5, true, true, false, false},
    {"LeftHeldInside", mouse_action::kLeftHeld, false, 15, 4, true, false, true, true},
    {"RightHeldInside", mouse_action::kRightHeld, false, 15, 4, true, false, true, true},
    {"TapInside", mouse_action::kLeftReleased, true, 15, 4, true, true, false, true},
    {"PressInsideIsNeither", mouse_action::kLeftPressed, false, 15, 4, true, false, false, false},
    {"MoveInsideIsNeither", mouse_action::kNone, false, 15, 4, true, false, false, false},
    {"ReleaseLeftOfIt", mouse_action::kLeftReleased, false, 9, 4, false, false, false, false},
    {"ReleaseAboveIt", mouse_action::kLeftReleased, false, 15, 2, false, false, false, false},
    {"HeldOnTheShadow", mouse_action::kLeftHeld, false, 22, 6, false, false, false, false},
    {"TapOnTheShadow", mouse_action::kLeftReleased, true, 22, 6, false, false, false, false},
    {"NoMouse", mouse_action::kLeftReleased, false, 0, 0, false, false, false, false},
};

class DialogEventHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(DialogEventHits, OnClickOnHeldOnAndScrollsOnFollowTheCellAndTheAction) {
  const HitCase& c = GetParam();
  Window window;
  window.Init(nullptr);
  // The shadow is switched on so that the cases at column 22, row 6 hit a shadow cell, which must
  // still count as outside.
  window.ShadowOn();
  window.SetRect(10, 3, 21, 5);
  const DialogEvent e{.action = c.action,
                      .key = key::kNone,
                      .column = static_cast<std::int8_t>(c.column),
                      .row = static_cast<std::int8_t>(c.row),
                      .wheelNotches = 0,
                      .tap = c.tap};
  EXPECT_EQ(e.On(window), c.on);
  EXPECT_EQ(e.ClickOn(window), c.click);
  EXPECT_EQ(e.HeldOn(window), c.held);
  EXPECT_EQ(e.ScrollsOn(window), c.scrolls);
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, DialogEventHits, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

using NextDialogEventTest = HeadlessConsoleTest;

TEST_F(NextDialogEventTest, GivesTheKeyOrTheActionWithThePointersCellCountedFromOne) {
  console.MoveMouse(0, 0).Click(15, 4).Key('a');
  // The press and the holding before the release come first.
  DialogEvent e = NextDialogEvent(0, false);
  // The limit of 10 lets the test fail rather than loop on if no click ever arrives.
  for (int i = 0; i < 10 && !mouse_action::IsClick(e.action); ++i) e = NextDialogEvent(0, false);
  EXPECT_EQ(e.action, mouse_action::kLeftReleased);
  EXPECT_EQ(e.column, 15);
  EXPECT_EQ(e.row, 4);
  e = NextDialogEvent(0, false);
  EXPECT_EQ(e.key, 'a');
  EXPECT_EQ(e.action, mouse_action::kNone);
}

TEST_F(NextDialogEventTest, WithTheKeysDrivingThePointerEnterIsAClickWhereThePointerStands) {
  // MoveMouse counts from 0, so 4 and 6 come back as column 5 and row 7.
  console.MoveMouse(4, 6).Key(key::kEnter);
  DialogEvent e = NextDialogEvent(0, true);
  for (int i = 0; i < 10 && !mouse_action::IsClick(e.action); ++i) e = NextDialogEvent(0, true);
  EXPECT_TRUE(mouse_action::IsClick(e.action));
  EXPECT_EQ(e.column, 5);
  EXPECT_EQ(e.row, 7);
}

// Only a dialog that scrolls with the wheel is woken by a turn; the others wait on past it.
TEST_F(NextDialogEventTest, OnlyADialogThatCountsTheWheelHearsItsTurns) {
  // The key's low byte, 0x61, is the letter 'a' expected below.
  console.Wheel(-2).Wait(100).Key(0x1E61);
  DialogEvent e = NextDialogEvent(50, false, WheelTurns::kCounted);
  EXPECT_EQ(e.wheelNotches, -2);
  EXPECT_EQ(e.action, mouse_action::kNone);
  EXPECT_EQ(e.key, key::kNone);
  // The turn was handed over with the previous event, so this one must report 0 notches.
  e = NextDialogEvent(50, false, WheelTurns::kCounted);
  EXPECT_EQ(e.key, 'a');
  EXPECT_EQ(e.wheelNotches, 0);
  console.Wheel(3).Wait(100).Key(0x1E62);
  // Without kCounted the turn does not end the wait: the first event to come back is the key, and
  // the 3 notches are not reported with it.
  e = NextDialogEvent(50, false);
  EXPECT_EQ(e.key, 'b');
  EXPECT_EQ(e.wheelNotches, 0);
}

}  // namespace
