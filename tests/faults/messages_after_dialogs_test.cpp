// What a dialog said is left in the shell: once the programs have given the terminal back, the
// standard error holds each failure they showed in a box, with its file and its reason (the
// folder, where the folder was the cause), and itemedit's note of a new items.dat. Not with
// -capture, whose caller redraws over the last picture.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program_runs.h"
#include "terminal_checks.h"
#include "testsupport/file_bytes.h"
#include "testsupport/read_only_folder.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

class MessagesAfterDialogs : public testing::Test {
 protected:
  ScratchFolder folder;

  // What the program wrote once it had left its own screen (the shell's, where it stays), having
  // ended with that status; with -capture there is no screen of its own, and it is all it wrote.
  static std::string EndedScreen(PtyTerminal& terminal, int status, bool capture = false) {
    EXPECT_EQ(terminal.WaitForExit(5s), status);
    if (capture) return terminal.RawOutput();
    ExpectTerminalGivenBack(terminal);
    const std::string& output = terminal.RawOutput();
    return output.substr(output.rfind("\x1b[?1049l"));
  }
  std::string Folder(const char* name) const { return fs::canonical(folder / name).string(); }
};

TEST_F(MessagesAfterDialogs, ACopyIntoAReadOnlyFolderNamesTheFolder) {
  WriteScreenFile(folder / "src.dat", NumberedRecords(2));
  fs::create_directory(folder / "ro");
  WriteScreenFile(folder.Path() / "ro" / "dst.dat", NumberedRecords(1));
  const ReadOnlyFolder readOnly(folder / "ro");
  if (readOnly.Error() == 0) GTEST_SKIP() << readOnly.WhyNot();
  const std::string line = "screenxfer: UNABLE TO WRITE DESTINATION FILE: ro/dst.dat: cannot write in the folder " +
                           Folder("ro") + ": " + std::strerror(readOnly.Error());
  for (const bool capture : {false, true}) {
    SCOPED_TRACE(capture ? "with -capture" : "without -capture");
    std::vector<std::string> arguments = {"src.dat", "ro/dst.dat", "-sE", "1", "-dE", "0"};
    if (capture) arguments.emplace_back("-capture");
    const std::unique_ptr<PtyTerminal> terminal = StartOnTerminal(SCREENXFER, folder.Path(), arguments);
    ASSERT_TRUE(terminal->WaitForText("UNABLE TO WRITE DESTINATION FILE")) << terminal->ScreenText();
    // The box keeps to its one line.
    EXPECT_EQ(terminal->ScreenText().find("cannot write in the folder"), std::string::npos);
    terminal->Send("\r");
    const std::string screen = EndedScreen(*terminal, 2, capture);
    EXPECT_EQ(screen.find(line) != std::string::npos, !capture) << screen;
  }
  EXPECT_EQ(ReadBytes(folder.Path() / "ro" / "dst.dat"), Concatenated(NumberedRecords(1)));
}

// A source that is no whole number of entries, whose entry is cut short, is said so on a
// terminal too.
TEST_F(MessagesAfterDialogs, ACopyOfAnEntryCutShortSaysSo) {
  std::vector<std::uint8_t> cut = Concatenated(NumberedRecords(3));
  cut.resize(cut.size() - 1000);
  WriteBytes(folder / "src.dat", cut);
  const std::string lines =
      "screenxfer: src.dat: 2 whole entries and 10451 extra bytes, not a whole number of "
      "entries: perhaps no screen file\r\nscreenxfer: src.dat: entry 3 is cut short by the "
      "end of the file; copied as far as it goes, the rest zero bytes";
  for (const bool capture : {false, true}) {
    SCOPED_TRACE(capture ? "with -capture" : "without -capture");
    std::vector<std::string> arguments = {"src.dat", "dst.dat", "-sE", "3", "-dE", "0"};
    if (capture) arguments.emplace_back("-capture");
    const std::unique_ptr<PtyTerminal> terminal = StartOnTerminal(SCREENXFER, folder.Path(), arguments);
    // No dialog was needed, so the terminal was never taken: all it shows is what was said.
    EXPECT_EQ(terminal->WaitForExit(5s), 0);
    EXPECT_EQ(terminal->RawOutput().find(lines) != std::string::npos, !capture) << terminal->RawOutput();
    fs::remove(folder / "dst.dat");
  }
}

TEST_F(MessagesAfterDialogs, ATypedSourceThatDoesNotExistSaysSo) {
  const std::unique_ptr<PtyTerminal> terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), {}, {{"SCREENXFER_DRIVES", "C=" + folder.Path().string()}});
  ASSERT_TRUE(terminal->WaitForText("Source File Name:"));
  terminal->Send("nosuch.dat\r");
  ASSERT_TRUE(terminal->WaitForText("UNABLE TO OPEN SOURCE FILE")) << terminal->ScreenText();
  terminal->Send("\r");
  const std::string screen = EndedScreen(*terminal, 2);
  EXPECT_NE(
      screen.find("screenxfer: UNABLE TO OPEN SOURCE FILE: " + (folder / "nosuch.dat") + ": No such file or directory"),
      std::string::npos)
      << screen;
}

TEST_F(MessagesAfterDialogs, AFailedLastSaveOfItemeditNamesTheFolder) {
  WriteBytes(folder / "items.dat", std::vector<std::uint8_t>(std::size_t{99} * 204, 0));
  const ReadOnlyFolder readOnly(folder.Path());
  if (readOnly.Error() == 0) GTEST_SKIP() << readOnly.WhyNot();
  const std::unique_ptr<PtyTerminal> terminal = StartOnTerminal(ITEMEDIT, folder.Path(), {});
  ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
  terminal->Click(28, 15);  // Weapon
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(30, 15).foreground == 15; }));
  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitForText("UNABLE TO SAVE ITEM FILE")) << terminal->ScreenText();
  terminal->Send("\r");
  const std::string screen = EndedScreen(*terminal, 1);
  EXPECT_NE(screen.find("itemedit: UNABLE TO SAVE ITEM FILE: items.dat: cannot write in the folder " +
                        fs::canonical(folder.Path()).string() + ": " + std::strerror(readOnly.Error())),
            std::string::npos)
      << screen;
}

TEST_F(MessagesAfterDialogs, ItemeditSaysItMadeANewItemFile) {
  for (const bool capture : {false, true}) {
    SCOPED_TRACE(capture ? "with -capture" : "without -capture");
    fs::remove(folder / "items.dat");
    const std::unique_ptr<PtyTerminal> terminal =
        StartOnTerminal(ITEMEDIT, folder.Path(), capture ? std::vector<std::string>{"-c"} : std::vector<std::string>{});
    ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
    terminal->Send("\x1b");
    const std::string screen = EndedScreen(*terminal, 0, capture);
    EXPECT_EQ(screen.find("itemedit: created a new item file: items.dat: there was none; it holds 99 blank items") !=
                  std::string::npos,
              !capture)
        << screen;
  }
  // An item file that was there is not news.
  const std::unique_ptr<PtyTerminal> terminal = StartOnTerminal(ITEMEDIT, folder.Path(), {});
  ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
  terminal->Send("\x1b");
  EXPECT_EQ(EndedScreen(*terminal, 0).find("itemedit:"), std::string::npos);
}

}  // namespace
