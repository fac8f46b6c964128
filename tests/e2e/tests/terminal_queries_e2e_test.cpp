// What the console asks the terminal, and what it does with the answers: the kitty keyboard
// protocol and synchronized output where the terminal says it has them, and, on the way out,
// an answer waited for only from a terminal that gives one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "e2e/pty_terminal.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kPushKeys = "\x1b[>1u";
constexpr const char* kPopKeys = "\x1b[<u";
constexpr const char* kFrameBegin = "\x1b[?2026h";
constexpr const char* kFrameEnd = "\x1b[?2026l";
constexpr const char* kAskAttributes = "\x1b[c";
constexpr const char* kAllMotionOff = "\x1b[?1003l";

// libvterm answers the device attributes and the cursor position; the scripted terminal also
// has the kitty keyboard protocol and synchronized output.
PtyTerminal::Options Terminal(bool answers, bool newer) {
  PtyTerminal::Options options;
  options.argv = {CONSOLE_PROBE};
  options.environment = {{"COLORTERM", ""}};
  options.answers = answers;
  if (newer) options.scriptedAnswers = {{"\x1b[?u", "\x1b[?0u"}, {"\x1b[?2026$p", "\x1b[?2026;2$y"}};
  return options;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(TerminalQueries, KittyKeysAndWholeFramesWhereTheTerminalHasThem) {
  PtyTerminal terminal(Terminal(true, true));
  ASSERT_TRUE(terminal.WaitForText("ready"));
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.RawOutput().find(kPushKeys) != std::string::npos; }));
  // A frame drawn once the answers are in comes whole.
  terminal.Send("x");
  ASSERT_TRUE(terminal.WaitForText("key=120"));
  const std::string& output = terminal.RawOutput();
  const std::size_t drawn = output.rfind("key=120");
  ASSERT_NE(output.rfind(kFrameBegin, drawn), std::string::npos);
  EXPECT_GT(output.rfind(kFrameBegin, drawn), output.rfind(kFrameEnd, drawn) + 1);
  EXPECT_NE(output.find(kFrameEnd, drawn), std::string::npos);
  // Ctrl+Z gives the keys back as they were and takes them again (here the stop does not happen:
  // the test's terminal has no shell with job control).
  terminal.Send("\x1a");
  ASSERT_TRUE(terminal.WaitUntil([&] { return Count(terminal.RawOutput(), kPushKeys) == 2; }));
  EXPECT_EQ(Count(terminal.RawOutput(), kPopKeys), 1u);
  // Esc as the protocol sends it: whole, with nothing to wait for.
  terminal.Send("\x1b[27u");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  EXPECT_EQ(Count(terminal.RawOutput(), kPopKeys), 2u);
  EXPECT_GT(terminal.RawOutput().rfind(kPopKeys), terminal.RawOutput().rfind(kPushKeys));
}

TEST(TerminalQueries, ATerminalWithoutThemGetsNeither) {
  PtyTerminal terminal(Terminal(true, false));
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Send("x");
  ASSERT_TRUE(terminal.WaitForText("key=120"));
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  for (const char* absent : {kPushKeys, kPopKeys, kFrameBegin}) {
    EXPECT_EQ(terminal.RawOutput().find(absent), std::string::npos) << absent + 1;
  }
}

// The reports go off first; then the terminal's answer to one more query shows that nothing it
// sent before is still on its way.
TEST(TerminalQueries, OnTheWayOutTheReportsGoOffBeforeTheLastQuery) {
  PtyTerminal terminal(Terminal(true, false));
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Send("q");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  const std::string& output = terminal.RawOutput();
  ASSERT_EQ(Count(output, kAskAttributes), 2u) << "asked at the start and on the way out";
  EXPECT_LT(output.find(kAllMotionOff), output.rfind(kAskAttributes));
}

// A terminal that has not answered in all the time it had is not asked again on the way out.
TEST(TerminalQueries, ATerminalThatNeverAnswersIsNotWaitedFor) {
  PtyTerminal terminal(Terminal(false, false));
  ASSERT_TRUE(terminal.WaitForText("ready"));
  // The program's time to answer runs from before it drew "ready".
  std::this_thread::sleep_for(1200ms);
  terminal.Send("q");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  EXPECT_EQ(Count(terminal.RawOutput(), kAskAttributes), 1u);
  EXPECT_NE(terminal.RawOutput().find(kAllMotionOff), std::string::npos);
}

// A slow terminal that answers the questions of the start only once the program is on its way
// out: what the answers offer is not taken up then, and nothing stays switched on.
TEST(TerminalQueries, AnswersThatComeAsTheProgramLeavesSwitchNothingOn) {
  PtyTerminal terminal(Terminal(false, false));
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Send(std::string("q") + "\x1b[?0u" + "\x1b[?2026;2$y" + "\x1b[?62;22c");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  const std::string& output = terminal.RawOutput();
  EXPECT_EQ(Count(output, kPushKeys), Count(output, kPopKeys));
  const std::size_t lastEnd = output.rfind(kFrameEnd);
  EXPECT_TRUE(output.rfind(kFrameBegin) == std::string::npos ||
              (lastEnd != std::string::npos && lastEnd > output.rfind(kFrameBegin)));
  EXPECT_NE(output.find(kAllMotionOff), std::string::npos);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_FALSE(terminal.MouseReporting());
}

}  // namespace
