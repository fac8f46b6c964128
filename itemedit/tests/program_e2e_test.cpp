// The itemedit program itself: without a terminal, and on a pseudo-terminal as a person uses it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_terminal.h"
#include "item_files.h"
#include "item_record.h"
#include "options.h"
#include "testsupport/file_bytes.h"
#include "testsupport/read_only_folder.h"
#include "testsupport/scratch_folder.h"

using namespace std::chrono_literals;

namespace {

std::string FileText(const char* path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Runs itemedit with standard input from /dev/null and the outputs in files; the exit status.
int RunWithoutTerminal(const std::string& arguments) {
  // The program's path is quoted in case it holds spaces; the arguments are left for the shell to
  // split. Each run overwrites out.txt and err.txt in the current folder, so a test must read them
  // before the next run and must have its scratch folder in place first.
  const std::string command = std::string("'") + ITEMEDIT + "' " + arguments + " < /dev/null > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  // A result of -1 means that the shell did not end by exiting, and it matches none of the
  // statuses expected in these tests.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The help is the four options and nothing else; the table commands are the man page's.
TEST(ItemEditWithoutTerminal, HelpIsPrintedExactly) {
  const InScratchFolder directory;
  // Help wins over the options around it, and the printed text goes to standard output with status
  // 0.
  EXPECT_EQ(RunWithoutTerminal("-capture -H -X 3"), 0);
  EXPECT_EQ(
      FileText("out.txt"),
      "\n\nOptions:\n\n\t-capture   -- display dialog over current screen\n\t-mouseX ## -- set mouse X position on "
      "dialog popup\n\t-mouseY ## -- set mouse Y position on dialog popup\n\t-help      -- display this "
      "information\n");
  EXPECT_EQ(FileText("err.txt"), "");
  EXPECT_FALSE(std::filesystem::exists("items.dat"));
}

TEST(ItemEditWithoutTerminal, SaysItNeedsOneAndTouchesNoFile) {
  const InScratchFolder directory;
  // Neither input nor output is a terminal here, so the form cannot open. The refusal is status 2
  // with a message on standard error, and it comes before items.dat is created.
  EXPECT_EQ(RunWithoutTerminal("-c"), 2);
  EXPECT_NE(FileText("err.txt").find("terminal"), std::string::npos);
  EXPECT_EQ(FileText("out.txt"), "");
  EXPECT_FALSE(std::filesystem::exists("items.dat"));
}

// The table commands need no terminal: a pipe out, a pipe in, and the statuses of a script.
TEST(ItemEditWithoutTerminal, ExportsToAPipeAndImportsFromOne) {
  const InScratchFolder directory;
  // A full file of zeroed records in which item 1 alone has a name: length 3, then "Axe".
  std::vector<std::uint8_t> bytes(kItemRecordBytes * kItemCount, 0);
  bytes[0] = 3;
  bytes[1] = 'A';
  bytes[2] = 'x';
  bytes[3] = 'e';
  WriteItemFile(bytes);
  const std::string program = std::string("'") + ITEMEDIT + "'";
  // The shell reports the status of the last command in a pipe, here sed. A failed export would
  // show up in the next steps, through the import or the comparison of the file.
  ASSERT_EQ(std::system((program + " -export - | sed 's/^1,Axe,/1,Bow,/' > bow.csv").c_str()), 0);
  ASSERT_EQ(std::system((program + " -import - < bow.csv > out.txt").c_str()), 0);
  // The table holds all the items, but the count covers those whose record differs from the stored
  // one, which is just the renamed item.
  EXPECT_EQ(FileText("out.txt"), "- -> items.dat: 1 item changed\n");
  bytes[1] = 'B';
  bytes[2] = 'o';
  bytes[3] = 'w';
  EXPECT_EQ(ReadItemFile(), bytes);
  // A command line that makes no sense ends with 2; work that was understood but failed ends with
  // 1, as the next test shows.
  EXPECT_EQ(RunWithoutTerminal("-import"), 2);
  EXPECT_EQ(FileText("err.txt"), "itemedit: -import needs a file (see -help)\n");
}

// Each failure names what failed, the file and why; where the folder is the cause, the folder.
TEST(ItemEditWithoutTerminal, FailuresSayTheFileAndTheReason) {
  const InScratchFolder directory;
  EXPECT_EQ(RunWithoutTerminal("-import missing.csv"), 1);
  EXPECT_EQ(FileText("err.txt"), "itemedit: cannot read the table: missing.csv: No such file or directory\n");
  // The item file is read before the output is created, so a failed export leaves no empty out.csv
  // behind.
  EXPECT_EQ(RunWithoutTerminal("-export out.csv"), 1);
  EXPECT_EQ(FileText("err.txt"), "itemedit: cannot read the item file: items.dat: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists("out.csv"));
}

TEST(ItemEditWithoutTerminal, AnImportIntoAReadOnlyFolderNamesTheFolder) {
  const InScratchFolder directory;
  std::filesystem::create_directory("world");
  const std::vector<std::uint8_t> blank(kFileBytes, 0);
  WriteBytes("world/items.dat", blank);
  // The stream is a temporary that closes at the end of this statement, so the table is fully on
  // disk before the program starts.
  std::ofstream("named.csv") << "item,name\n1,Axe\n";
  const ReadOnlyFolder readOnly("world");
  // Error() is the error number that writing in the folder gives. With 0 there is no failure to
  // expect, so the test is skipped with the helper's explanation.
  if (readOnly.Error() == 0) GTEST_SKIP() << readOnly.WhyNot();
  EXPECT_EQ(RunWithoutTerminal("-import named.csv -file world/items.dat"), 1);
  // The message gives the item file as typed but the folder by its full, resolved path, followed
  // by the system's text for the error.
  EXPECT_EQ(FileText("err.txt"), "itemedit: cannot write the item file: world/items.dat: cannot write in the folder " +
                                     std::filesystem::canonical("world").string() + ": " +
                                     std::strerror(readOnly.Error()) + "\n");
  EXPECT_EQ(ReadBytes("world/items.dat"), blank);
}

// -file names another item file for export and import; the form's items.dat is not touched.
TEST(ItemEditWithoutTerminal, ExportsAndImportsAnotherItemFile) {
  const InScratchFolder directory;
  std::filesystem::create_directory("world");
  std::vector<std::uint8_t> bytes(kItemRecordBytes * kItemCount, 0);
  WriteBytes("world/items.dat", bytes);
  std::ofstream("named.csv") << "item,name\n2,Bow\n";
  EXPECT_EQ(RunWithoutTerminal("-import named.csv -file world/items.dat"), 0);
  EXPECT_EQ(FileText("out.txt"), "named.csv -> world/items.dat: 1 item changed\n");
  // Item 2 is the second record and so starts one record length into the file: its length byte
  // first, then the three letters.
  bytes[kItemRecordBytes] = 3;
  bytes[kItemRecordBytes + 1] = 'B';
  bytes[kItemRecordBytes + 2] = 'o';
  bytes[kItemRecordBytes + 3] = 'w';
  EXPECT_EQ(ReadBytes("world/items.dat"), bytes);
  EXPECT_EQ(RunWithoutTerminal("-file world/items.dat -export -"), 0);
  EXPECT_NE(FileText("out.txt").find("\n2,Bow,"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("items.dat"));
  // -file alone would open the form, which does not take another file, so it is a usage error.
  EXPECT_EQ(RunWithoutTerminal("-file world/items.dat"), 2);
  EXPECT_EQ(FileText("err.txt"),
            "itemedit: -file goes with -export or -import (the form edits ./items.dat, -text reads its FILE) (see "
            "-help)\n");
}

// Runs the program on a pseudo-terminal in a scratch folder that is also the test's current
// folder, so relative names mean the same files to both. A test calls Start first; until then
// terminal is empty. The folder is declared before the terminal and therefore outlives it when the
// fixture is destroyed.
class ItemEditOnTerminal : public ::testing::Test {
 protected:
  InScratchFolder directory;
  std::optional<PtyTerminal> terminal;

  void Start(std::vector<std::string> arguments = {},
             std::vector<std::pair<std::string, std::string>> environment = {}) {
    PtyTerminal::Options options;
    options.argv = {ITEMEDIT};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = directory.Path();
    // Blanks variables that the person running the tests may have set, so that colours and the
    // choice of editor do not depend on them. The test's own settings are added after these.
    options.environment = {{"COLORTERM", ""}, {"VISUAL", ""}, {"TMUX_PANE", ""}};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    terminal.emplace(options);
    // Waits until the form is on the screen, so that input sent by the test meets a program ready
    // to read it.
    ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
  }
  void OnceTheEntryFieldIsOpen() {
    ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->CursorVisible(); }));
  }
  bool Shows(std::string_view text) { return terminal->WaitForText(text); }
  // Reads the record from the file, not from the screen. The index counts from 0, so item 03 is
  // Stored(2), and the tests use it after the program has ended.
  static ItemRecord Stored(int index) { return RecordAt(ReadBytes("items.dat"), index); }
};

TEST_F(ItemEditOnTerminal, EditsByMouseAndKeyboardReachTheFile) {
  Start();
  EXPECT_TRUE(terminal->AlternateScreen());
  // The form's colours as the terminal shows them.
  EXPECT_EQ(terminal->Style(12, 4).background, 4);
  EXPECT_EQ(terminal->Style(30, 5).background, 1);
  EXPECT_EQ(terminal->Style(17, 5).background, 7);
  EXPECT_EQ(terminal->Style(28, 15).foreground, 8);

  terminal->Click(28, 15);  // Weapon
  // Set, and On Attack enabled.
  ASSERT_TRUE(terminal->WaitUntil([&] {
    return terminal->Style(30, 15).foreground == 15 && terminal->Style(20, 13).foreground == 14;
  })) << terminal->ScreenText();
  terminal->Click(20, 7);     // Name
  OnceTheEntryFieldIsOpen();  // keys typed before it opens are discarded
  terminal->Send("Sword of Dawn\r");
  ASSERT_TRUE(Shows("Sword of Dawn"));
  terminal->Send("]");
  ASSERT_TRUE(Shows("Item Number: 02"));
  // The keyboard alone: the pointer from the Name field down to the Sellable box, Enter clicks.
  terminal->MoveMouse(58, 15);
  // Cursor down, cursor up, then Enter. The pointer ends on the row where it began, and Enter acts
  // there as a click would.
  terminal->Send("\x1b[B\x1b[A\r");
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(60, 15).foreground == 15; }));
  terminal->Click(20, 17);  // Gold Value
  OnceTheEntryFieldIsOpen();
  terminal->Send("250\r");
  ASSERT_TRUE(Shows("000000250"));
  // A lone escape character ends the program normally, and the checks below rely on the file
  // written by then.
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  EXPECT_FALSE(terminal->AlternateScreen());

  const std::vector<std::uint8_t> bytes = ReadBytes("items.dat");
  // 99 records of 204 bytes make 20196. The file has its full size although just two items were
  // edited.
  ASSERT_EQ(bytes.size(), 20196u);
  // Whole records are compared, so a stray byte written next to an edited field would be found as
  // well.
  ItemRecord first{};
  first[0] = 13;
  std::copy_n("Sword of Dawn", 13, first.begin() + 1);
  first[item_layout::kWeapon] = 1;
  EXPECT_EQ(RecordAt(bytes, 0), first);
  ItemRecord second{};
  second[item_layout::kSellable] = 1;
  WriteNumber(second, item_layout::kGoldValue, 250);
  EXPECT_EQ(RecordAt(bytes, 1), second);
  // The two edited records take up the first 408 bytes; the other 97 records must be zero
  // throughout.
  EXPECT_EQ(std::count(bytes.begin() + std::ptrdiff_t{2} * 204, bytes.end(), 0), 97 * 204);
}

TEST_F(ItemEditOnTerminal, EditRefHandsTheTerminalToTheEditorAndTakesItBack) {
  const std::string editor = directory / "editor.sh";
  std::ofstream(editor) << "#!/bin/sh\necho \"$@\" > args.txt\nprintf 'EDITOR RUNNING\\n'\nread line\n";
  chmod(editor.c_str(), 0755);
  // EDITOR holds a command with an argument. The check of args.txt at the end shows that -w was
  // passed on as a word of its own, in front of the file name.
  Start({}, {{"EDITOR", editor + " -w"}});
  terminal->Click(48, 21);
  ASSERT_TRUE(Shows("EDITOR RUNNING"));
  EXPECT_FALSE(terminal->AlternateScreen());
  EXPECT_NE(terminal->Modes().c_lflag & ICANON, 0u) << "the editor gets the terminal as the shell left it";
  // In the line mode checked above, the terminal turns this carriage return into a newline, which
  // completes the script's read and ends the editor.
  terminal->Send("\r");
  ASSERT_TRUE(Shows("Item Number: 01"));
  EXPECT_TRUE(terminal->AlternateScreen());
  EXPECT_EQ(terminal->ScreenText().find("EDITOR RUNNING"), std::string::npos) << "the form is painted anew";
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  EXPECT_EQ(FileText("args.txt"), "-w items.ref\n");
}

TEST_F(ItemEditOnTerminal, CaptureLeavesTheLastPicture) {
  Start({"-capture"});
  // With -capture the form is drawn on the normal screen, which is why its last picture can still
  // be there after the exit.
  EXPECT_FALSE(terminal->AlternateScreen());
  terminal->Send("]");
  ASSERT_TRUE(Shows("Item Number: 02"));
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  EXPECT_NE(terminal->ScreenText().find("Item Number: 02"), std::string::npos);
  EXPECT_NE(terminal->RowText(21).find("Finished"), std::string::npos);
}

TEST_F(ItemEditOnTerminal, WithoutCaptureTheScreenIsClearedAtTheEnd) {
  // These are one less than the column 28 and row 15 that Click uses for the same box: the options
  // count from 0, the terminal from 1.
  Start({"-mouseX", "27", "-Y", "14"});
  terminal->Send("\r");  // the pointer starts on the Weapon box
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(30, 15).foreground == 15; }));
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  EXPECT_EQ(terminal->ScreenText().find("Item Number"), std::string::npos);
  EXPECT_EQ(Stored(0)[item_layout::kWeapon], 1);
}

// A click and a key that arrive in one read are applied in the order they were sent, and each
// click counts: 41 clicks on Quest Item, then NEXT, leave it set on record 01 only. The Linux
// console's old form of mouse report clicks as well (Use Once on record 02).
TEST_F(ItemEditOnTerminal, ClicksAndKeysInOneReadAreAppliedInTheirOrder) {
  Start();
  std::string clicks;
  // Press and release in the newer mouse report, with column and row in decimal. Each click flips
  // the box, so 41 leave it set, and a single lost click would leave it clear.
  for (int i = 0; i < 41; ++i) clicks += "\x1b[<0;40;15M\x1b[<0;40;15m";
  // In the old report each value is a character 32 above its number: a space is button 0, '#' is 3
  // for release, '0' is column 16 and '/' is row 15. The "[" at the end goes back to record 01,
  // where the wait below looks for the box.
  terminal->Send(clicks + "]" + "\x1b[M 0/\x1b[M#0/" + "[");
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(42, 15).foreground == 15; }));
  ASSERT_TRUE(Shows("Item Number: 01"));
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  EXPECT_EQ(Stored(0)[item_layout::kQuestItem], 1);
  // A "]" handled ahead of the clicks would have put Quest Item on this record.
  EXPECT_EQ(Stored(1)[item_layout::kQuestItem], 0);
  EXPECT_EQ(Stored(1)[item_layout::kUseOnce], 1);
}

TEST_F(ItemEditOnTerminal, SigtermSavesTheCurrentRecord) {
  Start();
  terminal->Send("]]");
  ASSERT_TRUE(Shows("Item Number: 03"));
  terminal->Click(40, 15);  // Quest Item
  // Waits until the click has taken effect, as the signal could otherwise arrive before it.
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(42, 15).foreground == 15; }));
  terminal->Signal(SIGTERM);
  // 128 plus the signal number is the status a shell gives for a program ended by that signal. No
  // escape was sent, so the save checked below comes from the signal alone.
  EXPECT_EQ(terminal->WaitForExit(5s), 128 + SIGTERM);
  EXPECT_FALSE(terminal->AlternateScreen());
  EXPECT_EQ(Stored(2)[item_layout::kQuestItem], 1);
}

TEST_F(ItemEditOnTerminal, HangUpSavesTheCurrentRecord) {
  Start();
  terminal->Click(16, 15);  // Use Once
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(18, 15).foreground == 15; }));
  terminal->HangUp();
  // Requires just that the program ends within five seconds; the status is left open. The saved
  // record is what counts once the terminal has gone.
  EXPECT_TRUE(terminal->WaitForExit(5s).has_value());
  EXPECT_EQ(Stored(0)[item_layout::kUseOnce], 1);
}

}  // namespace
