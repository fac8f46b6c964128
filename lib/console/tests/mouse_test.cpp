#include "console/mouse.h"

#include <gtest/gtest.h>

#include "console/headless_backend.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  HeadlessBackend console;
  ScopedBackend installed{console};

  // Delivers the steps scripted so far, as the program's next poll lets them in.
  void Deliver() {
    console.Wait(0);
    console.Sleep(1000);
    console.PumpInput();
  }
};

TEST_F(MouseTest, WithoutADriverEveryQueryReportsNothing) {
  console.Mouse().SetInstalled(false);
  EXPECT_FALSE(InitMouse());
  EXPECT_EQ(GetMouseColumn(), -1);
  EXPECT_EQ(GetMouseRow(), -1);
  SetMouseColumn(10);
  console.Press();
  Deliver();
  EXPECT_FALSE(IsLeftButtonDown());
  EXPECT_EQ(LeftPressCount(), 0);
  EXPECT_FALSE(MouseMoved());
}

TEST_F(MouseTest, ShowAndHideNeverNest) {
  ASSERT_TRUE(InitMouse());
  ShowMouse();
  ShowMouse();
  EXPECT_TRUE(console.Mouse().PointerShown());
  HideMouse();
  EXPECT_FALSE(console.Mouse().PointerShown());
  HideMouse();
  ShowMouse();
  EXPECT_TRUE(console.Mouse().PointerShown());
}

TEST_F(MouseTest, ThePointerStaysInsideTheScreen) {
  InitMouse();
  SetMouseColumn(100);
  EXPECT_EQ(GetMouseColumn(), 79);
  SetMouseRow(-3);
  EXPECT_EQ(GetMouseRow(), 0);
  EXPECT_EQ(GetMouseColumn(), 79);
  SetMouseRow(24);
  SetMouseColumn(10);
  EXPECT_EQ(GetMouseColumn(), 10);
  EXPECT_EQ(GetMouseRow(), 24);
  console.MoveMouse(90, 30);
  Deliver();
  EXPECT_EQ(GetMouseColumn(), 79);
  EXPECT_EQ(GetMouseRow(), 24);
}

// The driver's own counting, fed as a device would between two queries (the input queue hands
// on one event at a time, so only a device that is faster than the polls does this).
TEST_F(MouseTest, CountsAreKeptPerButtonAndResetWhenRead) {
  InitMouse();
  MouseDriver& device = console.Mouse();
  device.ButtonChanged(MouseDriver::kLeft, true);
  device.ButtonChanged(MouseDriver::kLeft, false);
  device.ButtonChanged(MouseDriver::kRight, true);
  device.ButtonChanged(MouseDriver::kRight, false);
  EXPECT_EQ(LeftPressCount(), 1);
  EXPECT_EQ(LeftPressCount(), 0);
  EXPECT_EQ(LeftReleaseCount(), 1);  // reading the presses left the releases alone
  EXPECT_EQ(RightPressCount(), 1);
  device.ButtonChanged(MouseDriver::kLeft, true);
  device.ButtonChanged(MouseDriver::kLeft, false);
  EXPECT_EQ(ReleaseCount(), 2);  // one left, one right
  EXPECT_EQ(ReleaseCount(), 0);
}

TEST_F(MouseTest, FlushForgetsEverythingPending) {
  InitMouse();
  console.MoveMouse(3, 4).Press().Release().Press(MouseDriver::kRight);
  Deliver();
  FlushMouseEvents();
  EXPECT_FALSE(MouseMoved());
  EXPECT_EQ(LeftPressCount() + RightPressCount() + LeftReleaseCount() + RightReleaseCount(), 0);
  EXPECT_TRUE(IsRightButtonDown());  // the state of a button is no event
}

}  // namespace
