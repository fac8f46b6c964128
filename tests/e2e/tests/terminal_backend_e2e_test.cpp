// The console layer on a pseudo-terminal: what a person sees, and that the terminal is given
// back whichever way the program ends.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_terminal.h"
#include "testsupport/scratch_folder.h"

using namespace std::chrono_literals;

namespace {

PtyTerminal::Options ProbeOptions(std::vector<std::string> arguments = {},
                                  std::vector<std::pair<std::string, std::string>> environment = {}) {
  PtyTerminal::Options options;
  options.argv = {CONSOLE_PROBE};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  // Not the colour mode of the terminal the tests run in, unless a test asks for one.
  options.environment = {{"COLORTERM", ""}};
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  return options;
}

bool ShowsEvent(PtyTerminal& terminal, const std::string& event) {
  return terminal.WaitUntil([&] { return terminal.ScreenText().find(event) != std::string::npos; });
}

// The terminal as it was before the program: line editing, echo, main screen, visible cursor,
// no mouse reports, no extended keys; and the keypad was never put in application mode.
void ExpectTerminalGivenBack(const PtyTerminal& terminal) {
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_FALSE(terminal.MouseReporting());
  const termios modes = terminal.Modes();
  EXPECT_NE(modes.c_lflag & ICANON, 0u);
  EXPECT_NE(modes.c_lflag & ECHO, 0u);
  const std::string& output = terminal.RawOutput();
  const std::size_t extendedOff = output.rfind("\x1b[>4m");
  ASSERT_NE(extendedOff, std::string::npos);
  EXPECT_GT(extendedOff, output.rfind("\x1b[>4;2m"));
  EXPECT_GT(output.rfind("\x1b[?7h"), output.rfind("\x1b[?7l"));
  EXPECT_EQ(output.find("\x1b="), std::string::npos);
}

class ProbeOnTerminal : public testing::Test {
 protected:
  void Start(std::vector<std::string> arguments = {},
             std::vector<std::pair<std::string, std::string>> environment = {}) {
    terminal_.emplace(ProbeOptions(std::move(arguments), std::move(environment)));
    ASSERT_TRUE(terminal_->WaitForText("ready"));
  }
  PtyTerminal& terminal() { return *terminal_; }

  std::optional<PtyTerminal> terminal_;
};

TEST_F(ProbeOnTerminal, ShowsGlyphsColoursAndBlinkOnTheAlternateScreen) {
  Start();
  EXPECT_TRUE(terminal().AlternateScreen());
  EXPECT_FALSE(terminal().CursorVisible());
  EXPECT_TRUE(terminal().MouseReporting());
  EXPECT_EQ(terminal().RowText(1).substr(0, 6), "Probe ");
  EXPECT_EQ(terminal().Glyph(7, 1), U'\u263A');
  EXPECT_EQ(terminal().Glyph(8, 1), U'\u2665');
  EXPECT_EQ(terminal().Glyph(9, 1), U'\u2588');
  EXPECT_EQ(terminal().Glyph(10, 1), U'\u2591');
  EXPECT_EQ(terminal().Glyph(11, 1), U'\u2554');
  const PtyTerminal::CellStyle title = terminal().Style(1, 1);
  EXPECT_EQ(title.foreground, 15);
  EXPECT_EQ(title.background, 1);
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(terminal().Style(1 + colour, 2).foreground, colour) << "colour " << colour;
    EXPECT_EQ(terminal().Style(1 + colour, 2).background, 7);
  }
  EXPECT_TRUE(terminal().Style(1, 3).blink);
  EXPECT_EQ(terminal().Style(1, 3).foreground, 14);
  EXPECT_FALSE(terminal().Style(3, 3).blink);
  // The pointer starts at cell (40, 12), 0-based, and shows there inverted: the untouched black
  // screen's attribute 0x00 becomes 0x77.
  EXPECT_EQ(terminal().Style(41, 13).foreground, 7);
  EXPECT_EQ(terminal().Style(41, 13).background, 7);
  EXPECT_EQ(terminal().Style(42, 13).background, 0);
}

TEST_F(ProbeOnTerminal, TrueColourShowsTheVgaPalette) {
  Start({}, {{"COLORTERM", "truecolor"}});
  EXPECT_NE(terminal().RawOutput().find("38;2;255;255;255;48;2;0;0;170m"), std::string::npos);
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(terminal().Style(1 + colour, 2).foreground, colour);
}

TEST_F(ProbeOnTerminal, KeysAndClicksReachGetEvent) {
  Start();
  terminal().Send("\x1b[13;5u");
  EXPECT_TRUE(ShowsEvent(terminal(), "key=413"));
  terminal().Send("\x1b[A");
  EXPECT_TRUE(ShowsEvent(terminal(), "key=608"));
  terminal().Click(5, 4);  // 1-based cell: pointer cell 4,3
  EXPECT_TRUE(ShowsEvent(terminal(), "action=5 at  4, 3"));
  EXPECT_TRUE(ShowsEvent(terminal(), "action=8 at  4, 3"));
  terminal().MoveMouse(20, 6);
  EXPECT_TRUE(ShowsEvent(terminal(), "key=0    action=0 at 19, 5"));
}

// On a larger terminal the picture keeps its 80x25 cells: beyond them nothing is clicked, and the
// pointer is not dragged onto the edge.
TEST(ProbeOnALargerTerminal, ClicksAndMotionOutsideThePictureAreIgnored) {
  PtyTerminal::Options options = ProbeOptions();
  options.columns = 120;
  options.rows = 40;
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.MoveMouse(100, 10);
  terminal.Click(30, 35);
  terminal.Click(95, 30, 2);
  terminal.MoveMouse(20, 6);
  EXPECT_TRUE(ShowsEvent(terminal, "key=0    action=0 at 19, 5"));
  const std::string shown = terminal.ScreenText();
  EXPECT_EQ(shown.find("action=5"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("action=4"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("at 79"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(",24"), std::string::npos) << shown;
  terminal.Send("q");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
}

TEST_F(ProbeOnTerminal, LoneEscEndsTheProgramAndGivesTheTerminalBack) {
  Start();
  terminal().Send("\x1b");
  EXPECT_EQ(terminal().WaitForExit(5s), 0);
  ExpectTerminalGivenBack(terminal());
}

// With a hand on the mouse, a motion report comes right after the Esc, in the same read.
TEST_F(ProbeOnTerminal, EscWithAMouseReportRightBehindItIsStillEsc) {
  Start();
  terminal().Send("\x1b\x1b[<35;20;6M");
  EXPECT_EQ(terminal().WaitForExit(5s), 0);
}

// Esc pressed twice within the Esc wait: the first is Esc, and the program ends on it.
TEST_F(ProbeOnTerminal, TwoEscsInOneReadEndTheProgram) {
  Start();
  terminal().Send("\x1b\x1b");
  EXPECT_EQ(terminal().WaitForExit(5s), 0);
}

// GNU screen holds a lone Esc back until the next byte comes, and sends it with that byte: the
// Esc is still the Esc key, before a cursor key, another Esc and a cursor key, or Ctrl+C (which
// then interrupts, after the Esc).
TEST(ProbeInScreen, AnEscHeldBackUntilTheNextKeyIsStillEsc) {
  struct Case {
    std::string next;
    int status;
  };
  const Case cases[] = {{"\x1b[B", 0}, {"\x1b\x1b[B", 0}, {"\x03", 128 + SIGINT}};
  for (const Case& c : cases) {
    PtyTerminal::Options options = ProbeOptions();
    options.holdsLoneEsc = true;
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.WaitForText("ready"));
    terminal.Send("\x1b");
    terminal.Send(c.next);
    EXPECT_EQ(terminal.WaitForExit(5s), c.status) << testing::PrintToString(c.next);
  }
}

// What the terminal sends while the program leaves, behind the answer that the program waits
// for on its way out (a second Esc pressed a moment after the first), is the program's: the
// shell that reads next sees only what is typed after the program has ended.
TEST(ProbeLeaving, InputSentBeforeTheEndIsNotLeftForTheNextReader) {
  PtyTerminal::Options options = ProbeOptions();
  options.argv = {"/bin/sh", "-c", "\"$0\"; echo probe ended; IFS= read -r line; echo \"next reader: [$line]\"",
                  CONSOLE_PROBE};
  // More than one read takes, right behind the answer to the query made on the way out (mouse
  // reports off, then device attributes).
  options.scriptedAnswers = {{"\x1b[?1000l\x1b[c", std::string(2'000, 'x')}};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("ready"));
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("probe ended"));
  terminal.Send("typed after\r");
  ASSERT_TRUE(terminal.WaitForText("next reader:"));
  EXPECT_NE(terminal.RawOutput().find("next reader: [typed after]"), std::string::npos) << terminal.ScreenText();
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
}

TEST_F(ProbeOnTerminal, SigtermRunsTheInterruptActionAndGivesTheTerminalBack) {
  const ScratchFolder folder;
  const std::string mark = folder / "mark";
  Start({"-mark", mark});
  terminal().Signal(SIGTERM);
  EXPECT_EQ(terminal().WaitForExit(5s), 128 + SIGTERM);
  ExpectTerminalGivenBack(terminal());
  EXPECT_TRUE(std::filesystem::exists(mark));
}

TEST_F(ProbeOnTerminal, AbortGivesTheTerminalBack) {
  Start();
  terminal().Send("a");
  EXPECT_EQ(terminal().WaitForExit(5s), 128 + SIGABRT);
  ExpectTerminalGivenBack(terminal());
}

TEST_F(ProbeOnTerminal, FatalExitPrintsOnTheNormalScreen) {
  Start();
  terminal().Send("f");
  EXPECT_EQ(terminal().WaitForExit(5s), 1);
  ExpectTerminalGivenBack(terminal());
  EXPECT_NE(terminal().ScreenText().find("fatal end"), std::string::npos);
}

TEST_F(ProbeOnTerminal, HangUpEndsTheProgramWithinASecond) {
  Start();
  const auto start = std::chrono::steady_clock::now();
  terminal().HangUp();
  EXPECT_TRUE(terminal().WaitForExit(1s).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(ProbeOnTerminal, SmallerTerminalShowsANoticeUntilItIsLargeEnough) {
  Start();
  terminal().Resize(60, 20);
  EXPECT_TRUE(terminal().WaitForText("Please enlarge the terminal to 80x24"));
  EXPECT_NE(terminal().RowText(2).find("Ctrl+C to quit"), std::string::npos);
  // Nothing reaches the program unseen: neither keys nor the mouse, read while the notice is up.
  terminal().Stop();
  terminal().Send("\x1b[B");
  terminal().Click(5, 4);
  terminal().Continue();
  ASSERT_TRUE(terminal().WaitUntilRead());
  terminal().Resize(100, 30);
  ASSERT_TRUE(ShowsEvent(terminal(), "Probe "));
  terminal().Send("x");
  EXPECT_TRUE(ShowsEvent(terminal(), "key=120"));
  EXPECT_EQ(terminal().ScreenText().find("key=602"), std::string::npos);
  EXPECT_EQ(terminal().ScreenText().find("action=8"), std::string::npos);
  EXPECT_EQ(terminal().RowText(1).substr(0, 6), "Probe ");
  EXPECT_EQ(terminal().ScreenText().find("Please enlarge"), std::string::npos);
  const std::string top = terminal().RowText(1);
  EXPECT_EQ(top.substr(top.size() - 20), std::string(20, ' '));
}

// The resize that lifts the notice, and what was typed under the notice, found by one wake-up.
TEST_F(ProbeOnTerminal, InputUnderTheNoticeIsDroppedWhenTheResizeComesWithIt) {
  Start();
  terminal().Resize(60, 20);
  ASSERT_TRUE(terminal().WaitForText("Please enlarge the terminal to 80x24"));
  terminal().Stop();
  terminal().Send("\x1b[B");
  terminal().Click(5, 4);
  terminal().Send("\x1b");  // a lone Esc, still waiting for the rest of a sequence
  terminal().Resize(100, 30);
  terminal().Continue();
  ASSERT_TRUE(ShowsEvent(terminal(), "Probe ")) << "the Esc ended the program";
  terminal().Send("x");
  EXPECT_TRUE(ShowsEvent(terminal(), "key=120"));
  const std::string shown = terminal().ScreenText();
  EXPECT_EQ(shown.find("key=602"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("action="), shown.find("action=0")) << shown;
}

TEST(ProbeHelp, PrintsWithoutTouchingTheTerminal) {
  PtyTerminal terminal(ProbeOptions({"-help"}));
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  EXPECT_NE(terminal.RawOutput().find("console_probe"), std::string::npos);
  EXPECT_EQ(terminal.RawOutput().find('\x1b'), std::string::npos);
}

TEST(ProbeCapture, DrawsOnTheNormalScreenAndLeavesThePicture) {
  PtyTerminal terminal(ProbeOptions({"-capture"}));
  ASSERT_TRUE(terminal.WaitForText("drawn over"));
  EXPECT_FALSE(terminal.AlternateScreen());
  terminal.Send("q");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  EXPECT_EQ(terminal.RowText(1).substr(0, 6), "Probe ");
  EXPECT_EQ(terminal.CursorRow(), 25);
  ExpectTerminalGivenBack(terminal);
}

}  // namespace
