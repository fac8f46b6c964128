// Every state a crash may leave of each kind of write, and of the recovery from each such state,
// recovered by the next opening: exactly the old file or exactly the new one, and no journal.
#include "crash_states.h"

#include <gtest/gtest.h>

#include <iostream>

#include "screenfile/record_journal.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

class CrashStatesOf : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchFolder folder{ScratchPlace::kMemory};
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;

  std::vector<RecordedOperation> Recovery() const {
    FileOperationRecorder recorder;
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
    return recorder.Operations();
  }
  // Recovers the state and says whether it came back whole.
  bool RecoveredWhole(const FolderImage& state) const {
    PutImage(folder.Path(), state);
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
    const std::optional<std::vector<std::uint8_t>> now = Contents(file);
    return !fs::exists(journal) && (now == GetParam().before || now == GetParam().after);
  }
};

TEST_P(CrashStatesOf, EveryStateOfTheWriteAndOfItsRecoveryComesBackOldOrNew) {
  PutBefore(GetParam(), file);
  const FolderImage before = ImageOf(folder.Path());
  std::vector<RecordedOperation> write;
  {
    FileOperationRecorder recorder;
    ASSERT_EQ(WriteScreenRecord(file, GetParam().entry, AsRecord(kNew)), std::nullopt);
    write = recorder.Operations();
  }
  const std::set<FolderImage> states = CrashStates(before, write);
  std::size_t inRecovery = 0;
  std::size_t failures = 0;
  for (const FolderImage& state : states) {
    if (!RecoveredWhole(state)) ++failures;
    PutImage(folder.Path(), state);
    const std::set<FolderImage> second = CrashStates(state, Recovery());
    inRecovery += second.size();
    for (const FolderImage& secondState : second) {
      if (!RecoveredWhole(secondState)) ++failures;
    }
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_GT(states.size(), write.size());
  RecordProperty("states", static_cast<int>(states.size()));
  RecordProperty("statesInRecovery", static_cast<int>(inRecovery));
  std::cout << GetParam().name << ": " << states.size() << " crash states of the write, " << inRecovery
            << " of their recoveries\n";
}

INSTANTIATE_TEST_SUITE_P(EachWrite, CrashStatesOf, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
