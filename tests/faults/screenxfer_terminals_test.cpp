// screenxfer on the terminals people have: 80x24, one too small for it, the C locale, a terminal
// without cursor addressing; and the keys that act on the terminal itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "program_runs.h"
#include "screenxfer_dialogs.h"
#include "terminal_checks.h"
#include "testsupport/list_look.h"

using namespace std::chrono_literals;

namespace {

constexpr TerminalSize k80x24{80, 24};

TEST(ScreenxferAt80x24, EveryDialogIsUsedToTheEnd) {
  const ScreenxferDialogFolder folder;
  const auto terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), {}, {{"SCREENXFER_DRIVES", folder.Drives()}}, k80x24);
  ASSERT_TRUE(terminal->WaitForText("Source File Name:")) << terminal->ScreenText();
  terminal->Send("src.dat\r");
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry")) << terminal->ScreenText();
  terminal->Send("\x1b[B\x1b[B");  // entry 3
  ASSERT_TRUE(terminal->WaitUntil([&] { return ListRowHighlighted(*terminal, 2); }));

  // The preview's picture and its bar: all three lines of the bar can be read.
  terminal->Send(" ");
  // The bar's last line comes last: wait for it rather than for the first.
  ASSERT_TRUE(terminal->WaitUntil([&] {
    return terminal->ScreenText().find("Entry 3: Entry 03") != std::string::npos &&
           terminal->RowText(23).find("Esc, Enter, F3, Space or a click: back to the list") != std::string::npos &&
           terminal->RowText(24).find("Up, Down, PgUp, PgDn, Home, End") != std::string::npos;
  })) << terminal->ScreenText();
  terminal->Send("\x1b[B");  // entry 4 there
  ASSERT_TRUE(terminal->WaitForText("Entry 4: Entry 04")) << terminal->ScreenText();
  terminal->Send("\r");
  ASSERT_TRUE(terminal->WaitUntil([&] { return ListRowHighlighted(*terminal, 3); })) << terminal->ScreenText();
  terminal->Click(67, 7);  // OK

  ASSERT_TRUE(terminal->WaitForText("Destination File Name:")) << terminal->ScreenText();
  terminal->Send("\t\t");   // the file list, its first name: dst.dat
  terminal->Click(55, 10);  // OK
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Destination Entry")) << terminal->ScreenText();
  terminal->Click(30, 9);  // the second row, entry 2
  ASSERT_TRUE(terminal->WaitUntil([&] { return ListRowHighlighted(*terminal, 1); })) << terminal->ScreenText();
  terminal->Click(67, 7);

  EXPECT_EQ(terminal->WaitForExit(5s), 0) << terminal->ScreenText();
  ExpectTerminalGivenBack(*terminal);
  EXPECT_EQ(EntryOf(folder.Destination(), 2), NumberedRecords(12)[3]);
}

// Nothing may change unseen: the run that overwrote entry 1 when Enter was pressed at 80x24.
TEST(ScreenxferOnATooSmallTerminal, TakesNoInputAndQuitsOnCtrlC) {
  const ScreenxferDialogFolder folder;
  const std::vector<std::uint8_t> before = folder.Destination();
  const auto terminal = StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat", "-sE", "3"}, {}, {60, 20});
  // Input that comes after the hidden list's first moments, which the list alone would take.
  ASSERT_TRUE(WaitToAnswer(*terminal, "Please enlarge the terminal to 80x24")) << terminal->ScreenText();
  EXPECT_NE(terminal->RowText(2).find("or press Ctrl+C to quit"), std::string::npos) << terminal->ScreenText();
  terminal->Send("\r");
  terminal->Click(40, 8);
  terminal->Click(67, 7);
  EXPECT_FALSE(terminal->WaitForExit(500ms).has_value()) << "the hidden dialog acted on the input";
  EXPECT_EQ(folder.Destination(), before);
  terminal->Send("\x03");
  EXPECT_EQ(terminal->WaitForExit(5s), 128 + SIGINT);
  ExpectTerminalGivenBack(*terminal);
  EXPECT_EQ(folder.Destination(), before);
}

// Pasting a name with its line break: the name stands in the name line, and nothing opens until
// Enter is pressed.
TEST(ScreenxferPaste, PutsTheTextInTheNameLineAndOpensNothing) {
  const ScreenxferDialogFolder folder;
  const auto terminal = StartOnTerminal(SCREENXFER, folder.Path(), {}, {{"SCREENXFER_DRIVES", folder.Drives()}});
  ASSERT_TRUE(terminal->WaitForText("Source File Name:"));
  terminal->Paste("src.dat\r\n");
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->RowText(6).find("src.dat") != std::string::npos; }))
      << terminal->ScreenText();
  // Typed after it, and taken away again: the browser still reads the name line.
  terminal->Send("x");
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->RowText(6).find("src.datx") != std::string::npos; }));
  terminal->Send("\x7f");
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->RowText(6).find("src.datx") == std::string::npos; }));
  EXPECT_NE(terminal->ScreenText().find("Source File Name:"), std::string::npos) << terminal->ScreenText();
  terminal->Send("\r");
  EXPECT_TRUE(WaitToAnswer(*terminal, "Select Source Entry")) << terminal->ScreenText();
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
  ExpectTerminalGivenBack(*terminal);
}

TEST(ScreenxferCtrlC, CancelsTheEntryListAndEndsTheBrowserAsSigintDoes) {
  const ScreenxferDialogFolder folder;
  const auto list = StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*list, "Select Source Entry"));
  list->Send("\x03");
  EXPECT_EQ(list->WaitForExit(5s), 2);
  ExpectTerminalGivenBack(*list);

  const auto browser = StartOnTerminal(SCREENXFER, folder.Path(), {}, {{"SCREENXFER_DRIVES", folder.Drives()}});
  ASSERT_TRUE(browser->WaitForText("Source File Name:"));
  browser->Send("\x03");
  EXPECT_EQ(browser->WaitForExit(5s), 128 + SIGINT);
  ExpectTerminalGivenBack(*browser);
}

// Job control needs a shell that has it: the program is stopped and given back, and fg repaints;
// also when a parent started it (make run, a script), which must give the terminal back too.
struct CtrlZCase {
  const char* how;
  std::string command;  // what the shell runs, in the folder of src.dat and dst.dat; its status is the program's
};

std::ostream& operator<<(std::ostream& out, const CtrlZCase& c) { return out << c.how; }

class ScreenxferCtrlZ : public testing::TestWithParam<CtrlZCase> {};

TEST_P(ScreenxferCtrlZ, StopsTheProgramWithTheTerminalGivenBackAndFgRepaints) {
  const ScreenxferDialogFolder folder;
  PtyTerminal::Options options;
  options.argv = {"bash", "--norc", "--noprofile", "-i"};
  options.workingDirectory = folder.Path();
  options.environment = {{"PS1", "shell> "}, {"COLORTERM", ""}};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("shell> "));
  terminal.Send(GetParam().command + "\r");
  ASSERT_TRUE(WaitToAnswer(terminal, "Select Source Entry"));
  terminal.Send("\x1a");
  ASSERT_TRUE(terminal.WaitForText("Stopped")) << terminal.ScreenText();
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_FALSE(terminal.MouseReporting());
  EXPECT_TRUE(terminal.CursorVisible());
  terminal.Send("fg\r");
  ASSERT_TRUE(terminal.WaitForText("Select Source Entry")) << terminal.ScreenText();
  EXPECT_TRUE(terminal.AlternateScreen());
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitUntil([&] { return !terminal.AlternateScreen(); }));
  terminal.Send("echo status $?\r");
  EXPECT_TRUE(terminal.WaitForText("status 2")) << terminal.ScreenText();
  terminal.Send("exit\r");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
}

INSTANTIATE_TEST_SUITE_P(Started, ScreenxferCtrlZ,
                         testing::Values(CtrlZCase{"ByTheShell", std::string(SCREENXFER) + " src.dat dst.dat"},
                                         CtrlZCase{"UnderAParent",
                                                   "sh -c '" + std::string(SCREENXFER) + " src.dat dst.dat; exit $?'"}),
                         [](const testing::TestParamInfo<CtrlZCase>& c) { return std::string(c.param.how); });

TEST(ScreenxferCtrlL, RepaintsTheWholeScreen) {
  const ScreenxferDialogFolder folder;
  const auto terminal = StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  terminal->Drain();
  const std::size_t before = terminal->RawOutput().size();
  terminal->Send("\x0c");
  // Cleared, and every cell written again.
  ASSERT_TRUE(terminal->WaitUntil([&] {
    const std::string after = terminal->RawOutput().substr(before);
    return after.find("\x1b[2J") != std::string::npos && after.find("Select Source Entry") != std::string::npos;
  }));
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
}

// A locale without UTF-8: lines from the terminal's alternate character set, nothing above ASCII;
// also where terminfo pads the switches to that set (vt220, the serial consoles' default).
class ScreenxferInTheCLocale : public testing::TestWithParam<const char*> {};

TEST_P(ScreenxferInTheCLocale, WritesOnlyAsciiAndDrawsItsLinesWithTheAlternateSet) {
  const ScreenxferDialogFolder folder;
  const auto terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat"}, {{"LANG", "C"}, {"TERM", GetParam()}});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  EXPECT_EQ(terminal->Glyph(22, 5), U'\u250C');  // the list's double frame, in single lines
  EXPECT_EQ(terminal->Glyph(23, 5), U'\u2500');
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
  const std::string& output = terminal->RawOutput();
  EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
  EXPECT_EQ(output.find("$<"), std::string::npos) << "terminfo padding written as text";
  ExpectTerminalGivenBack(*terminal);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenxferInTheCLocale, testing::Values("xterm-256color", "vt220"),
                         [](const testing::TestParamInfo<const char*>& term) {
                           return std::string(term.param) == "vt220" ? "Vt220" : "Xterm256";
                         });

TEST(ScreenxferOnADumbTerminal, RefusesTheDialogsButCopiesWhatTheCommandLineSays) {
  const ScreenxferDialogFolder folder;
  const std::vector<std::uint8_t> before = folder.Destination();
  const auto asking = StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat"}, {{"TERM", "dumb"}});
  EXPECT_EQ(asking->WaitForExit(5s), 2);
  EXPECT_NE(asking->ScreenText().find("screenxfer: this terminal cannot show the dialogs (TERM=dumb)"),
            std::string::npos)
      << asking->ScreenText();
  EXPECT_EQ(asking->RawOutput().find('\x1b'), std::string::npos);
  EXPECT_EQ(folder.Destination(), before);

  const auto copying =
      StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat", "-sE", "5", "-dE", "1"}, {{"TERM", "dumb"}});
  EXPECT_EQ(copying->WaitForExit(5s), 0) << copying->ScreenText();
  EXPECT_EQ(EntryOf(folder.Destination(), 1), NumberedRecords(12)[4]);
}

}  // namespace
