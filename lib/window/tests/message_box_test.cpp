/*
 * Draws message boxes on a headless console and checks the cells, then checks which input ends the
 * wait. Input is scripted before MessageBox is called, because the call returns only once a key or
 * a mouse press has come; with an empty script it throws. What the box leaves unread is fetched
 * afterwards through GetEvent and PollKey.
 */
#include "window/message_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/events.h"
#include "console/key_codes.h"
#include "console/mouse.h"
#include "testsupport/headless_console_test.h"

namespace {

constexpr std::uint16_t kLetterA = 0x1E61;
constexpr std::uint16_t kLetterB = 0x3062;
constexpr std::uint8_t kBox = 0x4E;      // yellow on red
constexpr std::uint8_t kMessage = 0x4F;  // white on red
constexpr std::uint8_t kShadow = 8;

class MessageBoxTest : public HeadlessConsoleTest {
 protected:
  void SetUp() override {
    HeadlessConsoleTest::SetUp();
    FillScreen('.', 0x07);
  }
};

// First and last column of the box, shadow not counted. The box is six columns wider than its
// message: a blank, the frame and a blank on either side. With 26 characters it is 32 wide,
// columns 24 to 55.
struct Geometry {
  std::string message;
  int left;
  int right;
};

TEST_F(MessageBoxTest, BoxIsCentredWithItsShadowAndKeepsWhatLiesUnderTheShadow) {
  const std::vector<Geometry> cases = {
      {"UNABLE TO OPEN SOURCE FILE", 24, 55},
      {"UNABLE TO OPEN DESTINATION FILE", 21, 57},
      {"", 37, 42},
  };
  for (const Geometry& c : cases) {
    SCOPED_TRACE(c.message);
    // Run again for each case to refill the screen with dots, so that the last box and its shadow
    // do not show up beside this one.
    SetUp();
    console.Key(kLetterA);
    MessageBox(c.message, 15, 14, 4);
    const int length = static_cast<int>(c.message.size());
    ASSERT_EQ(c.right - c.left, length + 5);

    EXPECT_EQ(console.Character(c.left + 1, 12), 201);
    EXPECT_EQ(console.Character(c.right - 1, 12), 187);
    EXPECT_EQ(console.Character(c.left + 1, 14), 200);
    EXPECT_EQ(console.Character(c.right - 1, 14), 188);
    EXPECT_EQ(console.Character(c.left + 1, 13), 186);
    EXPECT_EQ(console.Character(c.right - 1, 13), 186);
    for (int column = c.left + 2; column <= c.right - 2; ++column) {
      EXPECT_EQ(console.Character(column, 12), 205) << column;
      EXPECT_EQ(console.Character(column, 14), 205) << column;
    }
    EXPECT_EQ(console.Text(c.left + 2, 13, length + 2), " " + c.message + " ");
    for (int row = 12; row <= 14; ++row) {
      EXPECT_EQ(console.Character(c.left, row), 0);
      EXPECT_EQ(console.Character(c.right, row), 0);
      for (int column = c.left; column <= c.right; ++column) {
        const bool inMessage = row == 13 && column >= c.left + 3 && column < c.left + 3 + length;
        EXPECT_EQ(console.Attribute(column, row), inMessage ? kMessage : kBox) << column << "," << row;
      }
    }
    EXPECT_EQ(console.Attribute(c.left - 1, 13), 0x07);
    for (int column = c.left + 2; column <= c.right + 2; ++column) {
      EXPECT_EQ(console.Attribute(column, 15), kShadow) << column;
      EXPECT_EQ(console.Character(column, 15), '.') << column;
    }
    for (int row = 13; row <= 15; ++row) {
      for (int column : {c.right + 1, c.right + 2}) EXPECT_EQ(console.Attribute(column, row), kShadow);
    }
    // The shadow is shifted two columns right and one row down, so the cells at its lower left and
    // upper right stay as they were.
    EXPECT_EQ(console.Attribute(c.left + 1, 15), 0x07);
    EXPECT_EQ(console.Attribute(c.right + 1, 12), 0x07);
    EXPECT_EQ(console.Attribute(c.right + 3, 14), 0x07);
    EXPECT_EQ(console.Attribute(c.left, 16), 0x07);
  }
}

TEST_F(MessageBoxTest, MovementAloneDoesNotEndTheWaitAndAPressDoesAtOnce) {
  console.MoveMouse(3, 3).MoveMouse(10, 20).Press().Wait(0).Release();
  MessageBox("X", 15, 14, 4);
  EXPECT_EQ(console.PendingSteps(), 0u);
  // The release that follows is reported to the next caller.
  MouseAction action = 0;
  KeyCode key = 0;
  GetEvent(action, key, 0, false);
  EXPECT_EQ(action, mouse_action::kLeftReleased);
}

TEST_F(MessageBoxTest, AnyKeyEndsTheWaitButKeypadZeroWithNumLockAndAPasteAreNoKeys) {
  constexpr std::uint16_t kKeypadZeroNumLock = 0x5230;
  console.Wait(0).Key(kKeypadZeroNumLock).Wait(0).Paste("pasted").Wait(0).Key(0x3B00 /* F1 */).Wait(0).Key(kLetterB);
  console.PumpInput();
  MessageBox("X", 15, 14, 4);
  // F1 ends the wait, so the letter behind it is still unread. A box that went on past F1 would
  // have taken it.
  EXPECT_EQ(PollKey(), 'b');
}

TEST_F(MessageBoxTest, MessageTooLongForTheScreenIsCutToFitWithItsShadow) {
  std::string message;
  for (int i = 0; i < 90; ++i) message += static_cast<char>('A' + i % 26);
  console.Key(kLetterA);
  MessageBox(message, 15, 14, 4);
  // 72 characters plus six make columns 1 to 78, and the shadow takes 79 and 80. The text starts
  // at column 4, behind blank, frame and blank.
  EXPECT_EQ(console.Text(4, 13, 72), message.substr(0, 72));
  EXPECT_EQ(console.Character(77, 13), 186);
  EXPECT_EQ(console.Attribute(80, 15), kShadow);
}

TEST_F(MessageBoxTest, WaitsForTheUserWhenNothingComes) {
  // The headless console throws once its script runs out, which here shows that the box was still
  // asking for input.
  EXPECT_THROW(MessageBox("X", 15, 14, 4), HeadlessInputExhausted);
}

}  // namespace
