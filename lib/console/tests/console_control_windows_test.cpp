/*
 * Tests how Windows console control events become the session's signals. OnControlEvent, called
 * directly here in place of the system, notes an event and signals the wake handle; Take then
 * collects the signal and clears both. A window being closed is the special case, where the
 * handler must not return while the ConsoleControlEvents object lives.
 */
#include "console/console_control.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "console/lifecycle.h"

namespace {

TEST(SignalOfControlEvent, EachEndOfTheSessionIsTheSignalItIsElsewhere) {
  const struct {
    DWORD controlType;
    std::optional<int> signalNumber;
  } cases[] = {
      {CTRL_C_EVENT, SIGINT},       {CTRL_BREAK_EVENT, SIGINT},     {CTRL_CLOSE_EVENT, kHangUpSignal},
      {CTRL_LOGOFF_EVENT, SIGTERM}, {CTRL_SHUTDOWN_EVENT, SIGTERM}, {99, std::nullopt},
  };
  // The value 99 is no control type of the system, so it has to map to no signal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controlType);
    EXPECT_EQ(SignalOfControlEvent(c.controlType), c.signalNumber);
  }
}

// The zero timeout polls the handle's state without blocking.
bool IsSignalled(HANDLE handle) { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }

TEST(ConsoleControlEvents, CtrlCIsNotedAndTakenOnce) {
  ConsoleControlEvents events;
  EXPECT_FALSE(IsSignalled(events.WakeHandle()));
  EXPECT_EQ(events.Take(), std::nullopt);
  EXPECT_EQ(ConsoleControlEvents::OnControlEvent(CTRL_C_EVENT), TRUE) << "the system must not end the process";
  EXPECT_TRUE(IsSignalled(events.WakeHandle()));
  EXPECT_EQ(events.Take(), SIGINT);
  EXPECT_FALSE(IsSignalled(events.WakeHandle()));
  EXPECT_EQ(events.Take(), std::nullopt);
}

TEST(ConsoleControlEvents, AnEventThatEndsNothingIsLeftToTheSystem) {
  ConsoleControlEvents events;
  EXPECT_EQ(ConsoleControlEvents::OnControlEvent(99), FALSE);
  EXPECT_FALSE(IsSignalled(events.WakeHandle()));
}

TEST(ConsoleControlEvents, TheClosingWindowIsHeldOffUntilTheSessionHasEnded) {
  std::atomic<bool> returned = false;
  // Declared outside the block because the handler returns only once events is destroyed; a join
  // inside the block would wait forever.
  std::thread systemThread;
  {
    ConsoleControlEvents events;
    systemThread = std::thread([&returned] {
      ConsoleControlEvents::OnControlEvent(CTRL_CLOSE_EVENT);
      returned = true;
    });
    ASSERT_EQ(WaitForSingleObject(events.WakeHandle(), 10'000), WAIT_OBJECT_0);
    EXPECT_EQ(events.Take(), kHangUpSignal);
    // Were it to return, the system would end the process before the record is saved.
    Sleep(100);
    // Taking the signal must not release the handler; the end of this block does.
    EXPECT_FALSE(returned);
  }
  systemThread.join();
  EXPECT_TRUE(returned);
}

TEST(ConsoleControlEvents, TheFirstEndNotedIsTheOneTaken) {
  ConsoleControlEvents events;
  ConsoleControlEvents::OnControlEvent(CTRL_C_EVENT);
  ConsoleControlEvents::OnControlEvent(CTRL_BREAK_EVENT);
  EXPECT_EQ(events.Take(), SIGINT);
  // The second event is not queued behind the first, so one Take leaves nothing.
  EXPECT_EQ(events.Take(), std::nullopt);
}

// The system knows the handler for as long as the events live: only a handler it holds can be
// taken out of its list.
TEST(ConsoleControlEvents, TheHandlerIsTheSystemsWhileTheyLive) {
  {
    const ConsoleControlEvents events;
    ASSERT_NE(SetConsoleCtrlHandler(&ConsoleControlEvents::OnControlEvent, FALSE), 0);
    // Registered again so that the destructor finds the handler in place, as it would without the
    // removal above.
    SetConsoleCtrlHandler(&ConsoleControlEvents::OnControlEvent, TRUE);
  }
  EXPECT_EQ(SetConsoleCtrlHandler(&ConsoleControlEvents::OnControlEvent, FALSE), 0);
}

}  // namespace
