// The scripted console itself: when it stops a program that waits, and when it must not.
#include "console/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/clock.h"
#include "console/key_codes.h"
#include "console/mouse.h"
#include "testsupport/headless_console_test.h"

namespace {

using HeadlessBackendTest = HeadlessConsoleTest;

// A release queued behind a movement the program has not seen yet goes on once it has, when a
// bounded wait ends, even with the script over: a real console would not hang there either.
TEST_F(HeadlessBackendTest, ABoundedWaitAfterTheScriptLetsWhatIsQueuedGoOn) {
  console.Press().MoveMouse(10, 3).Release();
  DelayMs(10);  // the whole script, a step a millisecond, is now in the console's queue
  EXPECT_EQ(PollKey(), key::kNone);
  EXPECT_EQ(LeftPressCount(), 1);
  EXPECT_EQ(PollKey(), key::kNone);
  EXPECT_TRUE(IsLeftButtonDown());  // the movement is seen; the release may go
  const std::int64_t before = console.NowMs();
  console.BlockForInput(before + 20);
  EXPECT_EQ(console.NowMs(), before + 20);
  EXPECT_EQ(LeftReleaseCount(), 1);
  EXPECT_EQ(GetMouseColumn(), 10);
  // Nothing left anywhere: the next wait ends the program's run.
  EXPECT_THROW(console.BlockForInput(console.NowMs() + 20), HeadlessInputExhausted);
}

}  // namespace
