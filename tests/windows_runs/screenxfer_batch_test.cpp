// screenxfer.exe given source, entry and destination on its command line: the copy and its messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "screenfile/screen_record.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

// Googletest builds a new fixture for each test, so SetUp writes src.dat (five records) and
// dst.dat (two) again every time. The vectors stay in memory as the reference that the files are
// compared with.
class ScreenxferBatch : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::vector<RecordBytes> source = NumberedRecords(5);
  const std::vector<RecordBytes> destination = {MakeRecord("Castle Gate", 21), MakeRecord("Harbour", 22)};

  void SetUp() override {
    WriteScreenFile(folder / "src.dat", source);
    WriteScreenFile(folder / "dst.dat", destination);
  }
  // The program runs with the scratch folder as its working folder, so plain names such as
  // "src.dat" in the arguments mean the files written by SetUp.
  ProgramRun Screenxfer(const std::vector<std::string>& arguments) const {
    return RunProgram(SCREENXFER, arguments, folder.Path());
  }
};

// Entries count from 1, so -srceEntry 3 expects source[2]. A -destEntry of 1 replaces the first
// record and keeps the second; 0 adds the record at the end, or makes it the first of a file that
// does not exist yet.
TEST_F(ScreenxferBatch, CopiesTheEntryByteForByte) {
  const struct {
    std::vector<std::string> arguments;
    const char* written;
    std::vector<RecordBytes> expected;
  } cases[] = {
      {{"src.dat", "dst.dat", "-srceEntry", "3", "-destEntry", "1"}, "dst.dat", {source[2], destination[1]}},
      {{"src.dat", "dst.dat", "-srceEntry", "5", "-destEntry", "0"},
       "dst.dat",
       {destination[0], destination[1], source[4]}},
      {{"src.dat", "new.dat", "-srceEntry", "2", "-destEntry", "0"}, "new.dat", {source[1]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[3] + " -> " + c.written + " " + c.arguments[5]);
    // Puts back both records, since the first case replaces one and the second expects the two
    // originals ahead of source[4].
    WriteScreenFile(folder / "dst.dat", destination);
    std::filesystem::remove(folder / "new.dat");
    const ProgramRun run = Screenxfer(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadBytes(folder / c.written), Concatenated(c.expected));
  }
}

TEST_F(ScreenxferBatch, ASampleEntryCopiedIntoANewFileIsItsSliceOfTheSample) {
  std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / "worlds.dat", folder / "worlds.dat");
  const ProgramRun run = Screenxfer({"worlds.dat", "copy.dat", "-srceEntry", "3", "-destEntry", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::uint8_t> sample = ReadBytes(folder / "worlds.dat");
  // Two whole records come before entry 3, so its slice starts at 2 * kScreenRecordSize.
  const auto third = sample.begin() + 2 * kScreenRecordSize;
  EXPECT_EQ(ReadBytes(folder / "copy.dat"), std::vector<std::uint8_t>(third, third + kScreenRecordSize));
}

// The arguments are relative, yet each expected message holds the path inside the scratch folder.
// The files are not rewritten between cases, so a change made by one case would also fail the
// later ones.
TEST_F(ScreenxferBatch, WhatCannotBeCopiedIsSaidAndNoFileChanges) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"src.dat", "dst.dat", "-srceEntry", "9", "-destEntry", "1"},
       "SOURCE ENTRY DOES NOT EXIST: " + folder / "src.dat" + ": entry 9 of 5"},
      {{"src.dat", "no\\such.dat", "-srceEntry", "1", "-destEntry", "0"},
       "UNABLE TO OPEN DESTINATION FILE: " + folder / "no\\such.dat" + ": No such file or directory"},
      {{"none.dat", "dst.dat", "-srceEntry", "1", "-destEntry", "0"},
       "UNABLE TO OPEN SOURCE FILE: " + folder / "none.dat" + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Screenxfer(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "screenxfer: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(folder / "dst.dat"), Concatenated(destination));
    EXPECT_EQ(ReadBytes(folder / "src.dat"), Concatenated(source));
  }
}

// Another program holds the file open without sharing it, as an editor or a spreadsheet does: the
// file is in use, which Windows says as a sharing violation, and not a permission denied.
TEST_F(ScreenxferBatch, AFileThatAnotherProgramHoldsIsInUse) {
  // The command line is the same in both cases; only the held file decides which message is due.
  const struct {
    const char* held;
    std::string message;
  } cases[] = {
      {"dst.dat", "UNABLE TO OPEN DESTINATION FILE: " + folder / "dst.dat" + ": in use by another program"},
      {"src.dat", "UNABLE TO OPEN SOURCE FILE: " + folder / "src.dat" + ": in use by another program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    // A share mode of 0 makes Windows refuse every other open of the file until the handle is
    // closed, even though this one only reads.
    const HANDLE held = CreateFileW((folder.Path() / c.held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ProgramRun run = Screenxfer({"src.dat", "dst.dat", "-srceEntry", "1", "-destEntry", "1"});
    // Must come before ReadBytes, because the handle would also keep this process from opening
    // dst.dat.
    CloseHandle(held);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "screenxfer: " + c.message + "\n");
    EXPECT_EQ(ReadBytes(folder / "dst.dat"), Concatenated(destination));
  }
}

}  // namespace
