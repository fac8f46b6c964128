// The ordered input queue: events reach the keyboard buffer and the mouse driver one at a time,
// each once the program has taken what came before it.
#include "console/input_queue.h"

#include <gtest/gtest.h>
#include <cstdint>

#include "console/backend.h"

namespace {

struct QueueProbe {
  InputQueue queue;
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  QueueProbe() { Call(0); }
  MouseRegisters Call(std::uint16_t function, std::uint16_t bx = 0) {
    queue.Release(keyboard, mouse);
    MouseRegisters r{function, bx};
    mouse.Call(r);
    return r;
  }
  bool KeyWaiting() {
    queue.Release(keyboard, mouse);
    return !keyboard.Empty();
  }
};

MouseReport At(MouseReport::Action action, MouseReport::Button button, int column, int row) {
  return {action, button, column, row};
}

using Action = MouseReport::Action;
using Button = MouseReport::Button;

TEST(InputQueue, AClickSentBeforeAKeyIsReadFirst) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 4, 2));
  probe.queue.PushMouse(At(Action::kRelease, Button::kLeft, 4, 2));
  probe.queue.PushKey(0x1B5D);
  EXPECT_FALSE(probe.KeyWaiting());
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
  EXPECT_EQ(probe.Call(3).cx, 4 * 8);  // the press at its own cell
  EXPECT_FALSE(probe.KeyWaiting());
  EXPECT_EQ(probe.Call(6, 0).bx, 1);
  EXPECT_TRUE(probe.KeyWaiting());
  EXPECT_EQ(probe.keyboard.Pop(), 0x1B5D);
}

TEST(InputQueue, AKeySentBeforeAClickIsReadFirst) {
  QueueProbe probe;
  probe.queue.PushKey(0x1E61);
  probe.queue.PushKey(0x1E62);
  probe.queue.PushMouse(At(Action::kPress, Button::kRight, 1, 1));
  EXPECT_EQ(probe.Call(5, 1).bx, 0);
  ASSERT_TRUE(probe.KeyWaiting());
  EXPECT_EQ(probe.keyboard.Pop(), 0x1E61);
  EXPECT_EQ(probe.Call(5, 1).bx, 0);  // the second key is still unread
  EXPECT_EQ(probe.keyboard.Pop(), 0x1E62);
  EXPECT_EQ(probe.Call(5, 1).bx, 1);
}

TEST(InputQueue, FortyClicksInOneReadAreFortyClicks) {
  QueueProbe probe;
  for (int i = 0; i < 40; ++i) {
    probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 3, 3));
    probe.queue.PushMouse(At(Action::kRelease, Button::kLeft, 3, 3));
  }
  int presses = 0;
  int releases = 0;
  for (int poll = 0; poll < 200 && !probe.queue.Empty(); ++poll) {
    presses += probe.Call(5, 0).bx;
    releases += probe.Call(6, 0).bx;
  }
  presses += probe.Call(5, 0).bx;
  releases += probe.Call(6, 0).bx;
  EXPECT_EQ(presses, 40);
  EXPECT_EQ(releases, 40);
}

// The screen saver counts releases only; the press it leaves for the dialog must not hold up
// what follows.
TEST(InputQueue, CountingTheReleaseLetsThePressStandForTheDialog) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 3, 3));
  probe.queue.PushMouse(At(Action::kRelease, Button::kLeft, 3, 3));
  probe.queue.PushKey(0x1E61);
  EXPECT_EQ(probe.Call(6, 0).bx, 0);
  EXPECT_EQ(probe.Call(6, 0).bx, 1);
  EXPECT_TRUE(probe.KeyWaiting());
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
}

TEST(InputQueue, MovementsInARowJoinAndAClickAfterThemWaitsUntilTheyAreSeen) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kMove, Button::kNone, 1, 1));
  probe.queue.PushMouse(At(Action::kMove, Button::kNone, 2, 1));
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 2, 1));
  probe.queue.PushKey(0x1E61);
  EXPECT_EQ(probe.Call(5, 0).bx, 0);
  const MouseRegisters motion = probe.Call(0x0B);
  EXPECT_NE(motion.cx, 0);
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
  EXPECT_TRUE(probe.KeyWaiting());
}

TEST(InputQueue, AHeldButtonStillLetsMovementAndItsReleaseThrough) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 1, 1));
  probe.queue.PushMouse(At(Action::kMove, Button::kLeft, 5, 1));
  probe.queue.PushMouse(At(Action::kRelease, Button::kLeft, 5, 1));
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
  // A dialog that sees the button held reads the position (function 3), never the motion count.
  MouseRegisters state = probe.Call(3);
  EXPECT_EQ(state.bx, 1);
  EXPECT_EQ(state.cx, 5 * 8);
  EXPECT_EQ(probe.Call(6, 0).bx, 1);
  EXPECT_EQ(probe.Call(3).bx, 0);
}

TEST(InputQueue, AnOldFormReleaseLetsGoOfWhicheverButtonIsDown) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kRight, 1, 1));
  probe.queue.PushMouse(At(Action::kRelease, Button::kNone, 1, 1));
  EXPECT_EQ(probe.Call(5, 1).bx, 1);
  EXPECT_EQ(probe.Call(6, 1).bx, 1);
  EXPECT_EQ(probe.Call(6, 0).bx, 0);
}

TEST(InputQueue, WheelNotchesAndTheMiddleButton) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kWheelUp, Button::kNone, 2, 2));
  probe.queue.PushMouse(At(Action::kWheelUp, Button::kNone, 2, 2));
  probe.queue.PushMouse(At(Action::kWheelDown, Button::kNone, 2, 2));
  probe.queue.PushMouse(At(Action::kPress, Button::kMiddle, 7, 2));
  probe.Call(0x0B);
  probe.Call(0x0B);
  EXPECT_EQ(probe.Call(5, 0xFFFF).bx, 0xFFFF);  // one notch up in all
  EXPECT_EQ(probe.Call(5, 0xFFFF).bx, 0);
  EXPECT_EQ(probe.Call(3).cx, 7 * 8);  // the middle button only moves the pointer
  EXPECT_EQ(probe.Call(5, 0).bx, 0);
  EXPECT_EQ(probe.Call(5, 1).bx, 0);
  // Scripted notches turn where the pointer is.
  probe.queue.PushWheel(3);
  EXPECT_EQ(probe.Call(5, 0xFFFF).bx, 3);
  EXPECT_EQ(probe.Call(3).cx, 7 * 8);
}

// A button let go outside the picture goes up in its turn: after the press before it has been
// seen, before what came after it, and with no release counted, so that nothing is clicked.
TEST(InputQueue, ALostReleaseLiftsTheButtonInItsTurnWithoutAClick) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 3, 3));
  probe.queue.PushButtonLifted(Button::kLeft);
  probe.queue.PushKey(0x1E61);
  EXPECT_EQ(probe.Call(3).bx, 1);  // the press is not counted yet: the button stays down
  EXPECT_FALSE(probe.KeyWaiting());
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
  EXPECT_EQ(probe.Call(3).bx, 0);
  EXPECT_EQ(probe.Call(6, 0).bx, 0);
  EXPECT_TRUE(probe.KeyWaiting());
}

TEST(InputQueue, ALostReleaseOfNoNamedButtonLiftsBoth) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 3, 3));
  probe.queue.PushMouse(At(Action::kPress, Button::kRight, 3, 3));
  EXPECT_EQ(probe.Call(5, 0).bx, 1);
  EXPECT_EQ(probe.Call(5, 1).bx, 1);
  EXPECT_EQ(probe.Call(3).bx, 3);
  probe.queue.PushButtonLifted(Button::kNone);
  EXPECT_EQ(probe.Call(3).bx, 0);
  EXPECT_EQ(probe.Call(6, 0).bx, 0);
  EXPECT_EQ(probe.Call(6, 1).bx, 0);
}

// A movement that comes after a key waits until the key is read: the dialog reads the key with
// the pointer where it was when the key was typed.
TEST(InputQueue, AMovementBehindAnUnreadKeyWaitsForIt) {
  QueueProbe probe;
  probe.queue.PushMouse(At(Action::kMove, Button::kNone, 2, 3));
  EXPECT_EQ(probe.Call(3).cx, 2 * 8);
  probe.queue.PushKey(0x1E61);
  probe.queue.PushMouse(At(Action::kMove, Button::kNone, 9, 4));
  ASSERT_TRUE(probe.KeyWaiting());
  MouseRegisters state = probe.Call(3);
  EXPECT_EQ(state.cx, 2 * 8);
  EXPECT_EQ(state.dx, 3 * 8);
  EXPECT_EQ(probe.keyboard.Pop(), 0x1E61);
  state = probe.Call(3);
  EXPECT_EQ(state.cx, 9 * 8);
  EXPECT_EQ(state.dx, 4 * 8);
}

// Beyond its room the queue drops what comes, as a full keyboard does; what it holds keeps its
// order all the way round.
TEST(InputQueue, AFullQueueDropsWhatComesAndKeepsWhatItHolds) {
  QueueProbe probe;
  const int clicks = static_cast<int>(InputQueue::kCapacity / 2);
  for (int i = 0; i < clicks; ++i) {
    probe.queue.PushMouse(At(Action::kPress, Button::kLeft, i % 80, i / 80));
    probe.queue.PushMouse(At(Action::kRelease, Button::kLeft, i % 80, i / 80));
  }
  EXPECT_EQ(probe.queue.Room(), 0u);
  probe.queue.PushMouse(At(Action::kPress, Button::kLeft, 79, 24));
  probe.queue.PushKey(0x1E61);
  for (int i = 0; i < clicks; ++i) {
    const MouseRegisters press = probe.Call(5, 0);
    ASSERT_EQ(press.bx, 1) << i;
    EXPECT_EQ(press.cx, i % 80 * 8) << i;
    EXPECT_EQ(press.dx, i / 80 * 8) << i;
    ASSERT_EQ(probe.Call(6, 0).bx, 1) << i;
    probe.Call(3);
  }
  EXPECT_EQ(probe.Call(5, 0).bx, 0);
  EXPECT_FALSE(probe.KeyWaiting());
  EXPECT_TRUE(probe.queue.Empty());
}

TEST(InputQueue, ALongPasteIsBoundedByTheKeyboardBuffer) {
  QueueProbe probe;
  for (int i = 0; i < 400; ++i) probe.queue.PushKey(0x2D78);
  int count = 0;
  for (; probe.KeyWaiting(); ++count) probe.keyboard.Pop();
  EXPECT_EQ(count, static_cast<int>(KeyboardBuffer::kCapacity));
}

// A program that never started the mouse never reads it: mouse events must not hold up keys.
TEST(InputQueue, WithoutAStartedDriverMouseEventsHoldNothingUp) {
  InputQueue queue;
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  queue.PushMouse(At(Action::kPress, Button::kLeft, 1, 1));
  queue.PushKey(0x1E61);
  queue.Release(keyboard, mouse);
  EXPECT_FALSE(keyboard.Empty());
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
