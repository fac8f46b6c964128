// The harness itself, on a shell: if it misreads the screen, every end-to-end test misleads.
#include "e2e/pty_terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace std::chrono_literals;

namespace {

PtyTerminal Shell(const std::string& script) {
  PtyTerminal::Options options;
  options.argv = {"sh", "-c", script};
  return PtyTerminal(options);
}

TEST(PtyTerminal, ShowsTextColoursAndTakesTypedInput) {
  PtyTerminal terminal = Shell(
      "printf '\\033[31;44mred\\033[0m \\033[5;94mblink\\033[0m \\342\\230\\272\\n'; "
      "read line; echo \"got $line\"; exit 3");
  ASSERT_TRUE(terminal.WaitForText("blink"));
  EXPECT_EQ(terminal.RowText(1).substr(0, 13), "red blink \u263A");
  EXPECT_EQ(terminal.Glyph(11, 1), U'\u263A');
  const PtyTerminal::CellStyle red = terminal.Style(1, 1);
  EXPECT_EQ(red.foreground, 4);  // ANSI red is PC colour 4
  EXPECT_EQ(red.background, 1);  // ANSI blue is PC colour 1
  EXPECT_FALSE(red.blink);
  const PtyTerminal::CellStyle blink = terminal.Style(5, 1);
  EXPECT_EQ(blink.foreground, 9);
  EXPECT_TRUE(blink.blink);
  terminal.Send("abc\r");
  EXPECT_TRUE(terminal.WaitForText("got abc"));
  EXPECT_EQ(terminal.WaitForExit(5s), 3);
}

// Terminals that take direct colours get the VGA's own values; a value off by one is no PC colour.
TEST(PtyTerminal, ReadsDirectColoursAsTheVgaShowsThem) {
  PtyTerminal terminal = Shell(
      "printf '\\033[38;2;170;85;0;48;2;85;85;85mA\\033[38;2;255;255;85;48;2;0;0;170mB"
      "\\033[38;2;170;85;1;48;2;170;170;170mC\\033[0mdone\\n'; sleep 10");
  ASSERT_TRUE(terminal.WaitForText("done"));
  struct Expected {
    int column;
    int foreground;
    int background;
  };
  for (const Expected& cell : {Expected{1, 6, 8}, Expected{2, 14, 1}, Expected{3, -1, 7}, Expected{4, -1, -1}}) {
    const PtyTerminal::CellStyle style = terminal.Style(cell.column, 1);
    EXPECT_EQ(style.foreground, cell.foreground) << "column " << cell.column;
    EXPECT_EQ(style.background, cell.background) << "column " << cell.column;
  }
}

TEST(PtyTerminal, ReportsModesAndTheCursorPositionAnswer) {
  PtyTerminal terminal = Shell(
      "stty raw -echo; printf '\\033[?1049h\\033[?25l\\033[?1003h\\033[3;7H\\033[6n'; "
      "dd bs=1 count=6 2>/dev/null | od -c | head -1; sleep 10");
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.AlternateScreen(); }));
  EXPECT_FALSE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.MouseReporting());
  // The terminal answered the position query with row 3, column 7.
  EXPECT_TRUE(terminal.WaitForText("033   [   3   ;   7   R"));
  EXPECT_EQ(terminal.Modes().c_lflag & ECHO, 0u);
  terminal.Signal(SIGTERM);
  EXPECT_EQ(terminal.WaitForExit(5s), 128 + SIGTERM);
}

TEST(PtyTerminal, ResizeReachesTheProgram) {
  PtyTerminal terminal = Shell("trap 'stty size' WINCH; echo ready; while :; do sleep 0.05; done");
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Resize(100, 30);
  EXPECT_TRUE(terminal.WaitForText("30 100"));
}

// What is typed while the program is stopped is all there when it runs on, and then read.
TEST(PtyTerminal, WhatIsSentWhileStoppedIsReadAfterContinue) {
  PtyTerminal terminal = Shell("echo ready; read line; echo \"got $line\"; sleep 5");
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Stop();
  terminal.Send("abc\r");
  // Stopped, the program reads nothing: the bytes wait on its side, all four of them.
  EXPECT_TRUE(terminal.WaitUntil([&] { return terminal.Unread() == 4; }));
  terminal.Continue();
  EXPECT_TRUE(terminal.WaitUntilRead());
  EXPECT_TRUE(terminal.WaitForText("got abc"));
}

TEST(PtyTerminal, HangUpEndsAShellThatReads) {
  PtyTerminal terminal = Shell("echo ready; read line");
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.HangUp();
  EXPECT_TRUE(terminal.WaitForExit(5s).has_value());
}

}  // namespace
