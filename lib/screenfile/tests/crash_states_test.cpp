// Every state a crash may leave of each kind of write, and of the recovery from each such state,
// recovered by the next opening: exactly the old file or exactly the new one, and no journal.
#include "crash_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/record_journal.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

class CrashStatesOf : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchFolder folder{ScratchPlace::kMemory};
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;

  void Recover() const {
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
  }
  bool Whole() const {
    const std::optional<std::vector<std::uint8_t>> now = Contents(file);
    return !fs::exists(journal) &&
           (now == GetParam().before || now == GetParam().after || (!GetParam().before && LeftByUnnamedCreation(now)));
  }
};

TEST_P(CrashStatesOf, EveryStateOfTheWriteAndOfItsRecoveryComesBackOldOrNew) {
  PutBefore(GetParam(), file);
  const FolderImage before = ImageOf(folder.Path());
  std::vector<RecordedOperation> write;
  {
    FileOperationRecorder recorder;
    ASSERT_TRUE(WriteOfCase(GetParam(), file));
    write = recorder.Operations();
  }
  const CrashCheck check = CheckCrashStates(folder.Path(), before, write, [&] { Recover(); }, [&] { return Whole(); });
  EXPECT_EQ(check.unrecovered, 0u);
  EXPECT_GT(check.states, write.size());
  RecordProperty("states", static_cast<int>(check.states));
  RecordProperty("statesInRecovery", static_cast<int>(check.statesInRecovery));
  std::cout << GetParam().name << ": " << check.states << " crash states of the write, " << check.statesInRecovery
            << " of their recoveries\n";
}

INSTANTIATE_TEST_SUITE_P(EachWrite, CrashStatesOf, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
