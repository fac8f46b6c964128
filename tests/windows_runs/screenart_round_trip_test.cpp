// screenart.exe on a bundled sample: each entry exported to each art format and imported again
// leaves the file as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "screenfile/screen_record.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

// Every step works on the same copy of the file, so one import's result is the next export's
// input, and the single comparison at the end covers them all.
TEST(ScreenartRoundTrip, ExportThenImportOfEverySampleEntryInEachFormatLeavesTheFileAsItWas) {
  const ScratchFolder folder;
  std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / "worlds.dat", folder / "worlds.dat");
  const std::vector<std::uint8_t> original = ReadBytes(folder / "worlds.dat");
  // Entries are fixed-size records, so the file's size gives their number.
  const auto entries = static_cast<int>(original.size() / kScreenRecordSize);
  for (int entry = 1; entry <= entries; ++entry) {
    for (const char* ending : {".ans", ".bin", ".xb"}) {
      const std::string art = "entry" + std::to_string(entry) + ending;
      SCOPED_TRACE(art);
      const ProgramRun exported =
          RunProgram(SCREENART, {"export", "worlds.dat", std::to_string(entry), art}, folder.Path());
      // An assertion rather than an expectation, because the import that follows needs this
      // export's file.
      ASSERT_EQ(exported.status, 0) << exported.err;
      ASSERT_FALSE(ReadBytes(folder / art).empty());
      const ProgramRun imported =
          RunProgram(SCREENART, {"import", "worlds.dat", std::to_string(entry), art}, folder.Path());
      ASSERT_EQ(imported.status, 0) << imported.err;
      // Searching backwards from position 0 can only match at the start, which leaves the rest of
      // the message open. The space after the number keeps entry 1 from matching entry 12.
      EXPECT_EQ(imported.out.rfind(art + " -> worlds.dat entry " + std::to_string(entry) + " ", 0), 0u) << imported.out;
    }
  }
  EXPECT_EQ(ReadBytes(folder / "worlds.dat"), original);
}

}  // namespace
