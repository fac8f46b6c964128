/*
 * Checks the text form of screen records: a name line, 20 rows of characters, 20 rows of colours,
 * hex lines for the remaining nonzero bytes, and a blank line. One test pins the exact lines of a
 * prepared record, and another changes single bytes of random records to see that the text changes
 * with them. The last runs the text command on a file and on a missing one. The expected offsets
 * rest on the record's layout, with cells of six bytes stored column by column.
 */
#include "screen_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "screenart_program.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

// getline drops the line ends and gives no extra line after the last one, so an empty last element
// means the text really ends with a blank line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Offset of a cell's first byte, the foreground; the background is at +1, the character at +2 and
// spare bytes follow. Cell (1, 0) is at 151, which is 20 cells of 6 bytes after cell (0, 0) at 31.
std::size_t At(int column, int row) { return static_cast<std::size_t>(RecordCellOffset(column, row)); }

TEST(ScreenText, NamePictureColoursThenTheOtherBytes) {
  ScreenRecordBytes record{};
  const std::string name = "Caf\x82";
  // The first byte is the name's length, here 4, so the name fills bytes 1 to 4 and byte 5 lies
  // past it. 0x82 is é in code page 437.
  record[0] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  record[5] = 'x';  // past the name
  record[At(0, 0) + 2] = 0xDB;
  record[At(0, 0)] = 14;
  record[At(0, 0) + 1] = 4;
  record[At(79, 19) + 2] = 'Z';
  record[At(79, 19)] = 0x1A;    // a blinking foreground: its byte goes to the other bytes too
  record[At(1, 0) + 3] = 0x77;  // a spare byte of a cell
  record[11450] = 0x01;

  const std::vector<std::string> lines = Lines(ScreenRecordText(3, record));
  ASSERT_EQ(lines.size(), 1u + 20 + 20 + 4 + 1);
  EXPECT_EQ(lines[0], "entry 3: Café");
  EXPECT_EQ(lines[1], "█" + std::string(79, ' '));
  EXPECT_EQ(lines[20], std::string(79, ' ') + "Z");
  // Two hex digits a cell, foreground then background: 14 on 4 is "e4", and 80 cells make 160
  // digits.
  EXPECT_EQ(lines[21], "e4" + std::string(158, '0'));
  // Only the low four bits of 0x1A fit the digit, giving "a"; the blink shows in the hex lines
  // alone.
  EXPECT_EQ(lines[40], std::string(158, '0') + "a0");
  // A hex line covers 32 bytes. The length and the name are already shown above, so they stand as
  // 00 here, and the first byte left is the 0x78 at offset 5.
  EXPECT_EQ(
      lines[41], "00000: 00 00 00 00 00 78" + [] {
        std::string zeros;
        for (int i = 6; i < 32; ++i) zeros += " 00";
        return zeros;
      }());
  EXPECT_EQ(lines[42].substr(0, 6), "00128:");  // cell (1, 0) starts at byte 151, its spare byte at 154
  // Six characters of offset come first, then three for each byte. Lines with nothing to show are
  // left out, which is why 128 follows 0.
  EXPECT_EQ(lines[42].substr(6 + 3 * (154 - 128), 3), " 77");
  EXPECT_EQ(lines[43].substr(0, 6), "09600:");  // the last cell's foreground, 26, at byte 9625
  EXPECT_EQ(lines[43].substr(6 + 3 * (9625 - 9600), 3), " 1a");
  EXPECT_EQ(lines[44].substr(0, 6) + lines[44].substr(6 + 3 * (11450 - 11424)), "11424: 01");
  EXPECT_EQ(lines[45], "");
}

// Any one byte changed in a random record changes its text, except a character 0 and a
// character 32, which both show as a blank.
TEST(ScreenText, EveryChangedByteShows) {
  // A fixed seed makes a failure come back on the next run.
  std::mt19937 random(1995);
  for (int round = 0; round < 300; ++round) {
    ScreenRecordBytes record{};
    for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : random() % 16);
    ScreenRecordBytes changed = record;
    const std::size_t at = random() % record.size();
    // Adds 1 to 255 modulo 256, so the byte is sure to differ.
    changed[at] = static_cast<std::uint8_t>(changed[at] + 1 + random() % 255);
    // The cells end at 31 + 1600 * 6 = 9631, and the character is at offset 2 of the six bytes.
    const bool cellCharacter = at >= kRecordCellsOffset && at < 9631 && (at - kRecordCellsOffset) % 6 == 2;
    const bool blanks = (record[at] == 0 && changed[at] == 32) || (record[at] == 32 && changed[at] == 0);
    if (cellCharacter && blanks) continue;
    EXPECT_NE(ScreenRecordText(1, record), ScreenRecordText(1, changed)) << "byte " << at;
  }
}

TEST(ScreenText, TheCommandWritesEveryEntry) {
  const ScratchFolder folder;
  std::vector<std::uint8_t> bytes(std::size_t{2} * kScreenRecordSize, 0);
  bytes[0] = 2;
  bytes[1] = 'A';
  bytes[2] = 'b';
  WriteBytes(folder / "two.dat", bytes);
  std::ostringstream out;
  std::ostringstream err;
  // The command holds string views, so the path needs a named string that outlives them.
  const std::string file = folder / "two.dat";
  const std::vector<std::string_view> command = {"text", file};
  ASSERT_EQ(RunScreenArt(command, out, err), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u * 42);
  EXPECT_EQ(lines[0], "entry 1: Ab");
  EXPECT_EQ(lines[42], "entry 2: <No Name Declared>");
  const std::string missing = folder / "none.dat";
  const std::vector<std::string_view> none = {"text", missing};
  EXPECT_EQ(RunScreenArt(none, out, err), 1);
  EXPECT_NE(err.str().find("none.dat: no such file"), std::string::npos);
}

}  // namespace
