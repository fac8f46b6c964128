// show on Windows when its output is no console (a file, a pipe): the colours are the console's
// own, which a file cannot hold, so the picture's characters alone, a row a line, in UTF-8.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "screenart_run.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

TEST(ShowOutsideAConsole, WritesTheCharactersAloneInUtf8) {
  const ScratchFolder folder;
  RecordBytes record(kScreenRecordSize, 0);
  const auto put = [&record](int column, int row, std::uint8_t character, std::uint8_t foreground) {
    const auto at = static_cast<std::size_t>(RecordCellOffset(column, row));
    record[at] = foreground;
    record[at + 1] = 4;
    record[at + 2] = character;
  };
  put(0, 0, 0xDB, 14);
  put(1, 0, 0x01, 15);
  put(79, 19, 'Z', 16 + 12);  // blinking
  WriteScreenFile(folder / "screens.dat", {record});
  const Outcome run = Screenart({"show", folder / "screens.dat", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string expected = "\u2588\u263a" + std::string(78, ' ') + "\n";
  for (int row = 1; row < 19; ++row) expected += std::string(80, ' ') + "\n";
  expected += std::string(79, ' ') + "Z\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

}  // namespace
