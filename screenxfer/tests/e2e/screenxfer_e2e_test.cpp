// The real screenxfer on a pseudo-terminal, given two screen files: both entry lists worked by
// keys and by mouse, then the file that results and the screen that is left.
#include <gtest/gtest.h>

#include "e2e/pty_terminal.h"
#include "screen_file_fixture.h"

using namespace std::chrono_literals;

namespace {

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr std::string_view kEnter = "\r";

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
    PtyTerminal::Options options;
    options.argv = {SCREENXFER, "src.dat", "dst.dat"};
    options.workingDirectory = folder.Path().string();
    options.environment = {{"COLORTERM", ""}};
    terminal.emplace(options);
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
  ASSERT_TRUE(terminal->WaitForText("Select Source Entry"));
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
  terminal->Send(kDown);  // scrolls: entry 11
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->RowText(17).find("Entry 11") != std::string::npos; }));
  terminal->Send(kEnter);

  ASSERT_TRUE(terminal->WaitForText("Select Destination Entry"));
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
  ASSERT_TRUE(terminal->WaitForText("Select Source Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Click(30, 10);  // row 2: entry 3
  ASSERT_TRUE(WaitForHighlight(2));
  terminal->Click(67, 7);  // OK

  ASSERT_TRUE(terminal->WaitForText("Select Destination Entry"));
  ASSERT_TRUE(WaitForHighlight(0));
  terminal->Click(68, 15);  // APPEND

  ExpectEndedWithStatus(0);
  const std::vector<std::uint8_t> result = ReadBytes(folder / "dst.dat");
  ASSERT_EQ(result.size(), 4u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(result, 4), sourceRecords[2]);
}

TEST_F(ScreenxferOnTerminal, CancelLeavesTheDestinationAsItWas) {
  ASSERT_TRUE(terminal->WaitForText("Select Source Entry"));
  terminal->Click(68, 11);  // CANCEL
  ExpectEndedWithStatus(2);
  EXPECT_EQ(ReadBytes(folder / "dst.dat").size(), 3u * kScreenRecordSize);
}

}  // namespace
