// The order in which a write and its rollback reach the disk, seen through the file layer's seam:
// the journal is on the disk before the file is touched, the record before the journal goes, the
// folder wherever a name must last, and the journal's removal before the write is reported done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "files/file_operation_recorder.h"
#include "files/record_journal.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

using Steps = std::vector<std::string>;

// The journal's length: the header, what it keeps and the checksum.
std::string Journal(std::size_t kept) { return "write journal @0 +" + std::to_string(37 + kept + 4); }

Steps JournalThenRecord(std::size_t kept, const std::string& recordWrite) {
  return {"create journal", Journal(kept), "flush journal",  "folder flush folder",
          recordWrite,      "flush file",  "remove journal", "folder flush folder"};
}

const std::map<std::string, Steps> kStepsOfEachWrite = {
    {"Overwrite", JournalThenRecord(11451, "write file @11451 +11451")},
    {"Append", JournalThenRecord(0, "write file @34353 +11451")},
    {"OverwriteAPartialLastRecord", JournalThenRecord(5000, "write file @22902 +11451")},
    // The journal names the created file (device and inode, in the room it keeps for them) before
    // the record goes in; the new name lasts before its journal goes.
    {"NewFile",
     {"create journal", Journal(16), "flush journal", "folder flush folder", "create file", Journal(16),
      "flush journal", "write file @0 +11451", "flush file", "folder flush folder", "remove journal",
      "folder flush folder"}},
    // Several records go in one write, after one journal.
    {"AppendSeveral", JournalThenRecord(0, "write file @34353 +22902")},
    {"SeveralMakeANewFile",
     {"create journal", Journal(16), "flush journal", "folder flush folder", "create file", Journal(16),
      "flush journal", "write file @0 +22902", "flush file", "folder flush folder", "remove journal",
      "folder flush folder"}},
};

// The rollback that the next opening does after a crash just after the record was written. Only
// the bytes that changed are written back: "Two" and "New" share their first byte, the name's
// length.
const std::map<std::string, Steps> kStepsOfEachRollback = {
    {"Overwrite",
     {"write file @11452 +11450", "truncate file @34353", "flush file", "remove journal", "folder flush folder"}},
    {"Append", {"truncate file @34353", "flush file", "remove journal", "folder flush folder"}},
    {"OverwriteAPartialLastRecord",
     {"write file @22902 +5000", "truncate file @27902", "flush file", "remove journal", "folder flush folder"}},
    // The file's removal lasts before its journal goes: no crash leaves the torn new file alone.
    {"NewFile", {"remove file", "folder flush folder", "remove journal", "folder flush folder"}},
    {"AppendSeveral", {"truncate file @34353", "flush file", "remove journal", "folder flush folder"}},
    {"SeveralMakeANewFile", {"remove file", "folder flush folder", "remove journal", "folder flush folder"}},
};

class WriteOrder : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  void SetUp() override { PutBefore(GetParam(), file); }
};

TEST_P(WriteOrder, TheJournalIsOnTheDiskBeforeTheRecordAndTheRecordBeforeTheJournalGoes) {
  FileOperationRecorder recorder;
  ASSERT_TRUE(WriteOfCase(GetParam(), file));
  EXPECT_EQ(recorder.Steps(file), kStepsOfEachWrite.at(GetParam().name));
  EXPECT_EQ(Contents(file), GetParam().after);
}

TEST_P(WriteOrder, TheRollbackPutsTheOldFileOnTheDiskBeforeTheJournalGoes) {
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteOfCase(GetParam(), file); }), kStopped);
  FileOperationRecorder recorder;
  FileFailure ignored;
  OpenScreenFile(file, &ignored);
  EXPECT_EQ(recorder.Steps(file), kStepsOfEachRollback.at(GetParam().name));
  EXPECT_EQ(Contents(file), GetParam().before);
}

TEST_P(WriteOrder, AWriteWhoseRecordCannotBeFlushedIsRolledBackInTheSameOrder) {
  Steps expected = kStepsOfEachWrite.at(GetParam().name);
  const auto flush = std::find(expected.begin(), expected.end(), "flush file");
  // The journal's flushes come first.
  const auto flushes = std::count_if(expected.begin(), flush + 1, [](const std::string& step) {
    return step == "flush file" || step == "flush journal";
  });
  FileOperationRecorder recorder;
  recorder.Fail({.kind = FileOperationKind::kFlush, .ordinal = static_cast<int>(flushes), .error = EIO});
  ScreenFileFailure failure;
  ASSERT_FALSE(WriteOfCase(GetParam(), file, &failure));
  EXPECT_EQ(failure.reason, "Input/output error");
  *flush += " failed";
  expected.erase(flush + 1, expected.end());
  const Steps& rollback = kStepsOfEachRollback.at(GetParam().name);
  expected.insert(expected.end(), rollback.begin(), rollback.end());
  EXPECT_EQ(recorder.Steps(file), expected);
  EXPECT_EQ(Contents(file), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, WriteOrder, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
