// The source file cut short or removed while its entry list is open. The list reads the names
// again on every pass through the file it holds open: rows past the new end go empty, nothing
// breaks, and OK still returns the highlighted entry, which the transfer then judges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "program_runs.h"
#include "screenxfer_dialogs.h"
#include "terminal_checks.h"
#include "testsupport/list_look.h"

using namespace std::chrono_literals;

namespace {

constexpr int kSourceEntries = 12;
constexpr std::size_t kRecord = kScreenRecordSize;
constexpr int kFirstListRow = 8;

enum class Change { kTruncate, kRemove };

struct ShrinkCase {
  const char* name;
  Change change;
  std::size_t keptBytes;  // kTruncate
  int highlightedRow;     // chosen before the change, by Down
  int rowsNamedAfter;     // list rows that still show a name
  const char* message;    // what the transfer then shows, or nullptr when it copies
};

const ShrinkCase kCases[] = {
    {"TruncatedBelowTheHighlight", Change::kTruncate, 5 * kRecord, 7, 5, "SOURCE ENTRY DOES NOT EXIST"},
    {"TruncatedToNothing", Change::kTruncate, 0, 0, 0, "SOURCE ENTRY DOES NOT EXIST"},
    // The highlighted record is cut in half: its row goes empty, and the half is copied with
    // zero bytes for the rest.
    {"TruncatedInsideTheHighlight", Change::kTruncate, 5 * kRecord + kRecord / 2, 5, 5, nullptr},
    // The list holds the file open, so it still reads every name; the transfer opens it by name.
    {"Removed", Change::kRemove, 0, 3, 10, "UNABLE TO OPEN SOURCE FILE"},
};

void PrintTo(const ShrinkCase& shrink, std::ostream* out) { *out << shrink.name; }

std::string ListRowText(const PtyTerminal& terminal, int row) {
  return terminal.RowText(kFirstListRow + row).substr(24, 31);
}

int RowsNamed(const PtyTerminal& terminal) {
  int named = 0;
  for (int row = 0; row < 10; ++row) {
    if (ListRowText(terminal, row).find("Entry") != std::string::npos) ++named;
  }
  return named;
}

class ScreenxferSourceShrinks : public testing::TestWithParam<ShrinkCase> {};

TEST_P(ScreenxferSourceShrinks, RowsFollowTheFileAndOkStillChooses) {
  const ShrinkCase& shrink = GetParam();
  const ScratchFolder folder;
  const std::vector<RecordBytes> sourceRecords = NumberedRecords(kSourceEntries);
  WriteScreenFile(folder / "src.dat", sourceRecords);
  WriteScreenFile(folder / "dst.dat", {MakeRecord("Castle", 1)});
  const std::vector<std::uint8_t> destinationBefore = ReadBytes(folder / "dst.dat");

  const auto terminal = StartOnTerminal(SCREENXFER, folder.Path(), {"src.dat", "dst.dat", "-dE", "0"});
  ASSERT_TRUE(WaitToAnswer(*terminal, "Select Source Entry"));
  for (int down = 0; down < shrink.highlightedRow; ++down) terminal->Send("\x1b[B");
  ASSERT_TRUE(terminal->WaitUntil([&] { return ListRowHighlighted(*terminal, shrink.highlightedRow); }));
  ASSERT_EQ(RowsNamed(*terminal), 10);

  if (shrink.change == Change::kTruncate) {
    ASSERT_EQ(truncate((folder / "src.dat").c_str(), static_cast<off_t>(shrink.keptBytes)), 0);
  } else {
    ASSERT_EQ(std::remove((folder / "src.dat").c_str()), 0);
  }
  terminal->MoveMouse(2, 2);  // a pass of the list, which reads the names again
  ASSERT_TRUE(terminal->WaitUntil([&] { return RowsNamed(*terminal) == shrink.rowsNamedAfter; }))
      << terminal->ScreenText();
  for (int row = 0; row < shrink.rowsNamedAfter; ++row) {
    EXPECT_NE(ListRowText(*terminal, row).find("Entry " + std::string(row < 9 ? "0" : "") + std::to_string(row + 1)),
              std::string::npos);
  }
  EXPECT_TRUE(ListRowHighlighted(*terminal, shrink.highlightedRow));

  terminal->Send("\r");  // OK on the highlighted entry
  if (shrink.message != nullptr) {
    ASSERT_TRUE(terminal->WaitForText(shrink.message)) << terminal->ScreenText();
    terminal->Send("\r");
    EXPECT_EQ(terminal->WaitForExit(5s), 2);
    EXPECT_EQ(ReadBytes(folder / "dst.dat"), destinationBefore);
  } else {
    EXPECT_EQ(terminal->WaitForExit(5s), 0);
    RecordBytes halfRecord = sourceRecords[static_cast<std::size_t>(shrink.highlightedRow)];
    std::fill(halfRecord.begin() + kRecord / 2, halfRecord.end(), 0);
    const std::vector<std::uint8_t> result = ReadBytes(folder / "dst.dat");
    ASSERT_EQ(result.size(), 2 * kRecord);
    EXPECT_EQ(EntryOf(result, 2), halfRecord);
  }
  ExpectTerminalGivenBack(*terminal);
}

INSTANTIATE_TEST_SUITE_P(EachChange, ScreenxferSourceShrinks, testing::ValuesIn(kCases),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
