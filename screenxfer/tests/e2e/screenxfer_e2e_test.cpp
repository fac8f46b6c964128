// The real screenxfer on a pseudo-terminal: given two screen files, both entry lists worked by
// keys and by mouse; given nothing, the file browser and the lists in turn. Then the file that
// results and the screen that is left.
#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/pty_terminal.h"
#include "testsupport/file_bytes.h"
#include "testsupport/list_look.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

using namespace std::chrono_literals;

namespace {

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kTab = "\t";

class ScreenxferOnTerminal : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::vector<RecordBytes> sourceRecords = NumberedRecords(12);
  const std::vector<RecordBytes> destinationRecords = {MakeRecord("Castle Gate", 21), MakeRecord("Harbour", 22),
                                                       MakeRecord("Cave", 23)};
  std::optional<PtyTerminal> terminal;

  void SetUp() override {
    WriteScreenFile(folder / "src.dat", sourceRecords);
    WriteScreenFile(folder / "dst.dat", destinationRecords);
  }

  // The program in the folder, which is drive C: so that its paths read the same on every run.
  void Start(std::vector<std::string> arguments) {
    PtyTerminal::Options options;
    options.argv = {SCREENXFER};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder.Path().string();
    options.environment = {{"COLORTERM", ""}, {"SCREENXFER_DRIVES", "C=" + folder.Path().string()}};
    terminal.emplace(options);
  }

  // The file list's highlighted row (0-9), light magenta on black, or -1.
  int HighlightedFileRow() const {
    for (int row = 0; row < 10; ++row) {
      const PtyTerminal::CellStyle style = terminal->Style(42, 9 + row);  // where no click lands
      if (style.foreground == 13 && style.background == 0) return row;
    }
    return -1;
  }

  void ExpectDestinationGotEntry(int destinationEntry, const RecordBytes& record, std::size_t entries) {
    const std::vector<std::uint8_t> result = ReadBytes(folder / "dst.dat");
    ASSERT_EQ(result.size(), entries * kScreenRecordSize);
    EXPECT_EQ(EntryOf(result, destinationEntry), record);
  }

  // The list row (0-9) shown highlighted, magenta on black, or -1.
  int HighlightedRow() const {
    for (int row = 0; row < 10; ++row) {
      const PtyTerminal::CellStyle style = terminal->Style(40, 8 + row);
      if (style.foreground == 5 && style.background == 0) return row;
    }
    return -1;
  }
  bool WaitForHighlight(int row) {
    return terminal->WaitUntil([&] { return HighlightedRow() == row; });
  }

  void ExpectEndedWithStatus(int status) {
    EXPECT_EQ(terminal->WaitForExit(5s), status);
    EXPECT_FALSE(terminal->AlternateScreen());
  }
};

TEST_F(ScreenxferOnTerminal, ChoosesBothEntriesByKeys) {
  Start({"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  EXPECT_TRUE(terminal->RowText(8).find("Entry 01") != std::string::npos);
  EXPECT_EQ(terminal->Style(40, 9).foreground, 14);  // yellow on cyan
  EXPECT_EQ(terminal->Style(40, 9).background, 3);
  EXPECT_EQ(terminal->Glyph(56, 8), U'\u25A0');  // page up
  EXPECT_EQ(terminal->Glyph(56, 9), U'\u25B2');
  EXPECT_EQ(terminal->Glyph(56, 10), U'\u2022');  // the thumb at the top
  EXPECT_EQ(terminal->RowText(15).find("APPEND"), std::string::npos);
  ASSERT_TRUE(WaitForHighlight(0));

  terminal->Send(kPageDown);  // row 9: entry 10
  ASSERT_TRUE(WaitForHighlight(9));
  EXPECT_EQ(terminal->Glyph(56, 14), U'\u2022');  // 10 + 6 * 9 / 12
  terminal->Send(kDown);                          // scrolls: entry 11
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->RowText(17).find("Entry 11") != std::string::npos; }));
  terminal->Send(kEnter);

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Destination Entry"));
  EXPECT_NE(terminal->RowText(15).find("APPEND"), std::string::npos);
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Send(kDown);
  ASSERT_TRUE(WaitForHighlight(1));
  terminal->Send(kEnter);  // over "Harbour", entry 2

  ExpectEndedWithStatus(0);
  const std::vector<std::uint8_t> result = ReadBytes(folder / "dst.dat");
  ASSERT_EQ(result.size(), 3u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(result, 1), destinationRecords[0]);
  EXPECT_EQ(EntryOf(result, 2), sourceRecords[10]);
  EXPECT_EQ(EntryOf(result, 3), destinationRecords[2]);
}

TEST_F(ScreenxferOnTerminal, ChoosesBothEntriesByMouse) {
  Start({"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Click(30, 10);  // row 2: entry 3
  ASSERT_TRUE(WaitForHighlight(2));
  terminal->Click(67, 7);  // OK

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Destination Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Click(68, 15);  // APPEND

  ExpectEndedWithStatus(0);
  const std::vector<std::uint8_t> result = ReadBytes(folder / "dst.dat");
  ASSERT_EQ(result.size(), 4u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(result, 4), sourceRecords[2]);
}

TEST_F(ScreenxferOnTerminal, ADoubleClickOnTheSourceListsOkLeavesTheDestinationListWaiting) {
  Start({"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  terminal->Click(67, 7);  // OK, twice, 0.2 s apart
  std::this_thread::sleep_for(200ms);
  terminal->Click(67, 7);
  ASSERT_TRUE(terminal->WaitForText("Select Destination Entry"));
  EXPECT_FALSE(terminal->WaitForExit(1s));  // the list waits for a choice of its own
  EXPECT_TRUE(terminal->WaitForText("Select Destination Entry"));
  terminal->Send("\x1b");
  ExpectEndedWithStatus(2);
  EXPECT_EQ(ReadBytes(folder / "dst.dat").size(), 3u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(ReadBytes(folder / "dst.dat"), 1), destinationRecords[0]);
}

TEST_F(ScreenxferOnTerminal, CancelLeavesTheDestinationAsItWas) {
  Start({"src.dat", "dst.dat"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  terminal->Click(68, 11);  // CANCEL
  ExpectEndedWithStatus(2);
  EXPECT_EQ(ReadBytes(folder / "dst.dat").size(), 3u * kScreenRecordSize);
}

TEST_F(ScreenxferOnTerminal, WithoutArgumentsBrowsesAndListsByKeys) {
  Start({});
  ASSERT_TRUE(terminal->WaitUntil([&] {
    return terminal->RowText(9).find("dst.dat") != std::string::npos &&
           terminal->RowText(10).find("src.dat") != std::string::npos;
  })) << terminal->ScreenText();
  terminal->Send(kTab);
  terminal->Send(kTab);  // the file list
  // The first Tab already puts the folder in the name line; only the second makes "Files:" red.
  ASSERT_TRUE(terminal->WaitUntil([&] {
    return terminal->Style(31, 8).foreground == 4 && terminal->RowText(6).find("C:\\") != std::string::npos;
  })) << terminal->ScreenText();
  terminal->Send(kDown);
  ASSERT_TRUE(terminal->WaitUntil([&] { return HighlightedFileRow() == 1; }));
  terminal->Send(kEnter);  // src.dat

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Send(kDown);
  ASSERT_TRUE(WaitForHighlight(1));
  terminal->Send(kEnter);  // entry 2

  ASSERT_TRUE(terminal->WaitForText("Destination File Name:"));
  terminal->Send(kTab);
  terminal->Send(kTab);
  ASSERT_TRUE(terminal->WaitUntil([&] { return HighlightedFileRow() == 0; }));
  terminal->Send(kEnter);  // dst.dat

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Destination Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Send("a");  // APPEND

  ExpectEndedWithStatus(0);
  ExpectDestinationGotEntry(4, sourceRecords[1], 4);
}

TEST_F(ScreenxferOnTerminal, WithoutArgumentsBrowsesAndListsByMouse) {
  Start({});
  ASSERT_TRUE(terminal->WaitForText("Source File Name:"));
  terminal->Click(35, 10);  // src.dat in the file list
  ASSERT_TRUE(terminal->WaitUntil([&] { return HighlightedFileRow() == 1; }));
  terminal->Click(55, 10);  // OK

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  terminal->Click(30, 10);  // row 2: entry 3
  ASSERT_TRUE(WaitForHighlight(2));
  terminal->Click(67, 7);  // OK

  ASSERT_TRUE(terminal->WaitForText("Destination File Name:"));
  terminal->Click(35, 9);  // dst.dat
  ASSERT_TRUE(terminal->WaitUntil([&] { return HighlightedFileRow() == 0; }));
  terminal->Click(55, 10);  // OK

  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Destination Entry"));
  terminal->Click(30, 9);  // row 1: "Harbour"
  ASSERT_TRUE(WaitForHighlight(1));
  terminal->Click(67, 7);  // OK

  ExpectEndedWithStatus(0);
  ExpectDestinationGotEntry(2, sourceRecords[2], 3);
  ExpectDestinationGotEntry(1, destinationRecords[0], 3);
}

}  // namespace
