// A rollback whose own steps fail: the journal stays until the old file is back on the disk, the
// opening is refused meanwhile, and a later opening finishes the rollback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_operation_recorder.h"
#include "files/record_journal.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

// Which of its kind an operation of the list is, from 1.
int OrdinalOf(const std::vector<RecordedOperation>& operations, std::size_t index) {
  return static_cast<int>(std::count_if(operations.begin(), operations.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                        [&](const RecordedOperation& o) { return o.kind == operations[index].kind; }));
}

class FailedRecovery : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;

  void Crash() {
    PutBefore(GetParam(), file);
    ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteOfCase(GetParam(), file); }), kStopped);
  }
  // True when the opening went through its recovery: it opened the file, or found none left.
  bool Open(FileFailure* failure = nullptr) {
    FileFailure why;
    const bool opened = OpenScreenFile(file, &why).has_value() || why.Missing();
    if (failure) *failure = why;
    return opened;
  }
  // The operations of a rollback that nothing disturbs.
  std::vector<RecordedOperation> CleanRollback() {
    Crash();
    FileOperationRecorder recorder;
    EXPECT_TRUE(Open());
    return recorder.Operations();
  }
};

TEST_P(FailedRecovery, EachFailingStepKeepsTheJournalUntilTheOldFileIsOnTheDisk) {
  const std::vector<RecordedOperation> rollback = CleanRollback();
  const auto journalGone = std::ranges::find_if(
      rollback, [&](const RecordedOperation& o) { return o.kind == FileOperationKind::kRemove && o.path == journal; });
  ASSERT_NE(journalGone, rollback.end());
  for (std::size_t i = 0; i < rollback.size(); ++i) {
    SCOPED_TRACE(std::string(FileOperationKindName(rollback[i].kind)) + " " + rollback[i].path);
    Crash();
    {
      FileOperationRecorder recorder;
      recorder.Fail({.kind = rollback[i].kind, .ordinal = OrdinalOf(rollback, i), .error = EIO});
      FileFailure failure;
      EXPECT_FALSE(Open(&failure));
      EXPECT_EQ(failure.error, EIO);
    }
    const bool pastTheJournal = rollback.begin() + static_cast<std::ptrdiff_t>(i) > journalGone;
    EXPECT_EQ(fs::exists(journal), !pastTheJournal);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Contents(file), GetParam().before);
    EXPECT_FALSE(fs::exists(journal));
  }
}

// The write fails part way and every later write (or flush) fails too: where the rollback cannot
// put the old file back, the journal stays for the next opening.
TEST_P(FailedRecovery, AShortWriteThenALastingErrorLeavesTheJournalForTheNextOpening) {
  for (const FileOperationKind lasting : {FileOperationKind::kWrite, FileOperationKind::kFlush}) {
    SCOPED_TRACE(FileOperationKindName(lasting));
    PutBefore(GetParam(), file);
    {
      FileOperationRecorder recorder;
      if (lasting == FileOperationKind::kWrite) {
        // The journal's write is the first.
        recorder.Fail({.kind = lasting, .ordinal = 2, .error = EIO, .lasting = true, .written = 5000});
      } else {
        recorder.Fail({.kind = lasting, .ordinal = 2, .error = EIO, .lasting = true});
        recorder.Fail({.kind = FileOperationKind::kWrite, .ordinal = 3, .error = EIO, .lasting = true});
        recorder.Fail({.kind = FileOperationKind::kRemove, .ordinal = 1, .error = EIO, .lasting = true});
        recorder.Fail({.kind = FileOperationKind::kTruncate, .ordinal = 1, .error = EIO, .lasting = true});
      }
      ScreenFileFailure failure;
      ASSERT_FALSE(WriteOfCase(GetParam(), file, &failure));
      EXPECT_EQ(failure.kind, ScreenFileFailure::Kind::kCannotWriteDestination);
      if (!fs::exists(journal)) {
        EXPECT_EQ(Contents(file), GetParam().before);
      }
    }
    EXPECT_TRUE(Open());
    EXPECT_EQ(Contents(file), GetParam().before);
    EXPECT_FALSE(fs::exists(journal));
  }
}

INSTANTIATE_TEST_SUITE_P(EachWrite, FailedRecovery, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
