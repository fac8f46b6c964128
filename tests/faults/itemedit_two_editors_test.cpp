// Two itemedit runs in one folder: the second finds the file in use and writes nothing, with or
// without a terminal; and a record the form did not change is never written back over what
// another program put in the file meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "program_runs.h"
#include "terminal_checks.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kRecordBytes = 204;
constexpr std::size_t kFileBytes = 99 * kRecordBytes;
constexpr std::size_t kQuestItemOffset = 166;
constexpr std::size_t kUseOnceOffset = 72;
const Environment kEnvironment = {{"VISUAL", ""}, {"TMUX_PANE", ""}};

// Every byte of the file different from its neighbours, flags off, so that any write shows.
std::vector<std::uint8_t> PatternFile() {
  std::vector<std::uint8_t> bytes(kFileBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  for (std::size_t record = 0; record < 99; ++record) {
    for (const std::size_t flag : {72u, 73u, 74u, 75u, 166u}) bytes[record * kRecordBytes + flag] = 0;
    bytes[record * kRecordBytes] = 10;  // name length
  }
  return bytes;
}

// itemedit in folder with its standard input from /dev/null; the exit status and what it wrote
// to the standard error.
int RunWithoutTerminal(const ScratchFolder& folder, std::string& standardError) {
  const std::string command =
      "cd '" + folder.Path().string() + "' && '" + ITEMEDIT + "' < /dev/null > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  const std::vector<std::uint8_t> err = ReadBytes(folder / "err.txt");
  standardError.assign(err.begin(), err.end());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TwoItemeditRuns : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::vector<std::uint8_t> original = PatternFile();

  void SetUp() override { WriteBytes(folder / "items.dat", original); }
  std::vector<std::uint8_t> ItemFile() const { return ReadBytes(folder / "items.dat"); }
  std::unique_ptr<PtyTerminal> StartEditor() const {
    return StartOnTerminal(ITEMEDIT, folder.Path(), {}, kEnvironment);
  }
};

TEST_F(TwoItemeditRuns, TheSecondFindsTheFileInUseAndWritesNothing) {
  const std::unique_ptr<PtyTerminal> first = StartEditor();
  ASSERT_TRUE(first->WaitForText("Item Number: 01"));

  const std::unique_ptr<PtyTerminal> second = StartEditor();
  ASSERT_TRUE(second->WaitForText("ITEM FILE IS IN USE")) << second->ScreenText();
  // The message box, white on red in a yellow frame; no form behind it.
  EXPECT_EQ(second->Glyph(30, 13), U'I');
  EXPECT_EQ(second->Glyph(48, 13), U'E');
  EXPECT_EQ(second->Style(30, 13).foreground, 15);
  EXPECT_EQ(second->Style(30, 13).background, 4);
  EXPECT_EQ(second->Glyph(28, 12), U'\u2554');
  EXPECT_EQ(second->Style(28, 12).foreground, 14);
  EXPECT_EQ(second->ScreenText().find("Item Number"), std::string::npos);
  second->Send("x");
  EXPECT_EQ(second->WaitForExit(5s), 1);
  ExpectTerminalGivenBack(*second);
  EXPECT_EQ(ItemFile(), original);

  std::string standardError;
  EXPECT_EQ(RunWithoutTerminal(folder, standardError), 1);
  EXPECT_EQ(standardError, "itemedit: ITEM FILE IS IN USE\n");
  EXPECT_EQ(ItemFile(), original);

  // The first goes on as if alone, and its end frees the file.
  first->Click(40, 15);  // Quest Item
  ASSERT_TRUE(first->WaitUntil([&] { return first->Style(42, 15).foreground == 15; }));
  first->Send("\x1b");
  EXPECT_EQ(first->WaitForExit(5s), 0);
  std::vector<std::uint8_t> expected = original;
  expected[kQuestItemOffset] = 1;
  EXPECT_EQ(ItemFile(), expected);
  EXPECT_EQ(RunWithoutTerminal(folder, standardError), 2) << "the file is free: only the terminal is missing";
}

// As reported: A sets Quest Item on item 01 and moves on; B, started later, must not get to write
// its own copy of item 01 over A's.
TEST_F(TwoItemeditRuns, AnEditSavedByTheFirstIsNotLostToTheSecond) {
  const std::unique_ptr<PtyTerminal> a = StartEditor();
  ASSERT_TRUE(a->WaitForText("Item Number: 01"));
  const std::unique_ptr<PtyTerminal> b = StartEditor();
  ASSERT_TRUE(b->WaitForText("ITEM FILE IS IN USE"));
  a->Click(40, 15);  // Quest Item
  ASSERT_TRUE(a->WaitUntil([&] { return a->Style(42, 15).foreground == 15; }));
  a->Send("]");
  ASSERT_TRUE(a->WaitForText("Item Number: 02"));
  b->Send("]");
  EXPECT_EQ(b->WaitForExit(5s), 1);
  a->Send("\x1b");
  EXPECT_EQ(a->WaitForExit(5s), 0);
  std::vector<std::uint8_t> expected = original;
  expected[kQuestItemOffset] = 1;
  EXPECT_EQ(ItemFile(), expected);
}

// The lock is advisory: a program that does not ask for it may still write. A record the form
// shows but did not change is not written back on leaving it, so that program's change stays;
// a record the form did change is written whole.
TEST_F(TwoItemeditRuns, AnUnchangedRecordIsNotWrittenBackOverAnotherProgramsChange) {
  const std::unique_ptr<PtyTerminal> editor = StartEditor();
  ASSERT_TRUE(editor->WaitForText("Item Number: 01"));
  std::vector<std::uint8_t> changedElsewhere = original;
  changedElsewhere[kQuestItemOffset] = 1;                 // item 01
  changedElsewhere[kRecordBytes + kQuestItemOffset] = 1;  // item 02
  WriteBytes(folder / "items.dat", changedElsewhere);

  editor->Send("]");  // leaves item 01 unchanged
  ASSERT_TRUE(editor->WaitForText("Item Number: 02"));
  editor->Click(16, 15);  // Use Once on item 02, which the form read after the other change
  ASSERT_TRUE(editor->WaitUntil([&] { return editor->Style(18, 15).foreground == 15; }));
  editor->Send("[");  // back to item 01, and on again without a change
  ASSERT_TRUE(editor->WaitForText("Item Number: 01"));
  editor->Send("\x1b");
  EXPECT_EQ(editor->WaitForExit(5s), 0);

  std::vector<std::uint8_t> expected = changedElsewhere;
  expected[kRecordBytes + kUseOnceOffset] = 1;
  EXPECT_EQ(ItemFile(), expected);
}

}  // namespace
