// Removing and moving entries: where every record goes, what is refused, and that a change
// stopped after any step of its write (as a crash stops it) leaves, after the next opening's
// recovery, the old file or the whole new one.
#include "screenfile/entry_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "crash_states.h"
#include "files/file_operation_recorder.h"
#include "files/record_journal.h"
#include "files/write_steps.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = ScreenFileFailure::Kind;

// Numbered records and 100 bytes of a partial one after them.
Bytes RecordsAndAPart(int count) {
  Bytes bytes = Concatenated(NumberedRecords(count));
  const RecordBytes part = MakeRecord("Partial", 9);
  bytes.insert(bytes.end(), part.begin(), part.begin() + 100);
  return bytes;
}

Bytes FiveAndAPart() { return RecordsAndAPart(5); }

// The file's bytes with its entries in this order (numbers of the old file's entries), the
// partial record last.
Bytes InOrder(const std::vector<int>& entries, const Bytes& old = FiveAndAPart()) {
  Bytes bytes;
  for (const int entry : entries) {
    const RecordBytes record = EntryOf(old, entry);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  bytes.insert(bytes.end(), old.end() - 100, old.end());
  return bytes;
}

struct Change {
  const char* name;
  std::function<std::optional<ScreenFileFailure>(const std::string&)> run;
  std::vector<int> order;  // afterwards
};

const Change kChanges[] = {
    {"RemoveFirst", [](const std::string& f) { return RemoveScreenRecord(f, 1); }, {2, 3, 4, 5}},
    {"RemoveMiddle", [](const std::string& f) { return RemoveScreenRecord(f, 3); }, {1, 2, 4, 5}},
    {"RemoveLast", [](const std::string& f) { return RemoveScreenRecord(f, 5); }, {1, 2, 3, 4}},
    {"MoveForwards", [](const std::string& f) { return MoveScreenRecord(f, 2, 4); }, {1, 3, 4, 2, 5}},
    {"MoveBackwards", [](const std::string& f) { return MoveScreenRecord(f, 5, 1); }, {5, 1, 2, 3, 4}},
    {"MoveNeighbours", [](const std::string& f) { return MoveScreenRecord(f, 3, 4); }, {1, 2, 4, 3, 5}},
    {"MoveInPlace", [](const std::string& f) { return MoveScreenRecord(f, 2, 2); }, {1, 2, 3, 4, 5}},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("stopped") {}
};

class EntryOrderChange : public ::testing::TestWithParam<Change> {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "screens.dat";
  void SetUp() override { WriteBytes(file, FiveAndAPart()); }
  void TearDown() override { SetWriteStepObserver({}); }

  // The file as the next program that opens it finds it.
  Bytes Recovered() const {
    FileFailure why;
    const std::optional<ReadableScreenFile> handle = OpenScreenFile(file, &why);
    EXPECT_TRUE(handle) << why.Reason();
    return ReadBytes(file);
  }
};

TEST_P(EntryOrderChange, PutsEveryRecordInItsPlace) {
  EXPECT_EQ(GetParam().run(file), std::nullopt);
  EXPECT_EQ(ReadBytes(file), InOrder(GetParam().order));
  EXPECT_FALSE(std::filesystem::exists(file + kJournalSuffix));
}

TEST_P(EntryOrderChange, StoppedAfterAnyStepLeavesTheOldFileOrTheNewOne) {
  for (const WriteStep step : kWriteSteps) {
    WriteBytes(file, FiveAndAPart());
    SetWriteStepObserver([step](WriteStep passed) {
      if (passed == step) throw Stopped();
    });
    bool stopped = false;
    try {
      GetParam().run(file);
    } catch (const Stopped&) {
      stopped = true;
    }
    SetWriteStepObserver({});
    const bool done = !stopped || step == WriteStep::kJournalRemoved;
    EXPECT_EQ(Recovered(), done ? InOrder(GetParam().order) : FiveAndAPart()) << WriteStepName(step);
    EXPECT_FALSE(std::filesystem::exists(file + kJournalSuffix));
  }
}

INSTANTIATE_TEST_SUITE_P(EachChange, EntryOrderChange, ::testing::ValuesIn(kChanges),
                         [](const auto& change) { return std::string(change.param.name); });

// Every state a crash may leave of the change on a file system that keeps only what was flushed
// (torn writes, changes out of order), and of the recovery from each.
// Three records, so that the torn writes stay few.
const Change kCrashedChanges[] = {
    {"RemoveFirst", [](const std::string& f) { return RemoveScreenRecord(f, 1); }, {2, 3}},
    {"RemoveLast", [](const std::string& f) { return RemoveScreenRecord(f, 3); }, {1, 2}},
    {"MoveBackwards", [](const std::string& f) { return MoveScreenRecord(f, 3, 2); }, {1, 3, 2}},
};

class CrashedEntryOrderChange : public ::testing::TestWithParam<Change> {};

TEST_P(CrashedEntryOrderChange, EveryStateOfItAndOfItsRecoveryComesBackOldOrNew) {
  const Bytes old = RecordsAndAPart(3);
  const ScratchFolder memory(ScratchPlace::kMemory);
  const std::string inMemory = memory / "screens.dat";
  WriteBytes(inMemory, old);
  const FolderImage before = ImageOf(memory.Path());
  std::vector<RecordedOperation> change;
  {
    FileOperationRecorder recorder;
    ASSERT_EQ(GetParam().run(inMemory), std::nullopt);
    change = recorder.Operations();
  }
  const CrashCheck check = CheckCrashStates(
      memory.Path(), before, change,
      [&] {
        FileFailure ignored;
        OpenScreenFile(inMemory, &ignored);
      },
      [&] {
        const Bytes now = ReadBytes(inMemory);
        return !std::filesystem::exists(inMemory + kJournalSuffix) &&
               (now == old || now == InOrder(GetParam().order, old));
      });
  EXPECT_EQ(check.unrecovered, 0u);
  EXPECT_GT(check.states, change.size());
}

INSTANTIATE_TEST_SUITE_P(EachChange, CrashedEntryOrderChange, ::testing::ValuesIn(kCrashedChanges),
                         [](const auto& change) { return std::string(change.param.name); });

TEST(EntryOrder, RefusesEntriesOutsideTheFileAndAMissingFile) {
  const ScratchFolder folder;
  const std::string file = folder / "screens.dat";
  WriteBytes(file, FiveAndAPart());
  const auto kind = [](const std::optional<ScreenFileFailure>& failure) {
    return failure ? std::optional<Kind>(failure->kind) : std::nullopt;
  };
  EXPECT_EQ(kind(RemoveScreenRecord(file, 6)), Kind::kNoSuchSourceEntry);  // the partial record is no entry
  EXPECT_EQ(kind(RemoveScreenRecord(file, 0)), Kind::kNoSuchSourceEntry);
  EXPECT_EQ(kind(MoveScreenRecord(file, 1, 6)), Kind::kNoSuchSourceEntry);
  EXPECT_EQ(kind(MoveScreenRecord(file, -1, 2)), Kind::kNoSuchSourceEntry);
  EXPECT_EQ(ReadBytes(file), FiveAndAPart());
  const std::string missing = folder / "missing.dat";
  EXPECT_EQ(kind(RemoveScreenRecord(missing, 1)), Kind::kCannotOpenDestination);
  EXPECT_EQ(kind(MoveScreenRecord(missing, 1, 2)), Kind::kCannotOpenDestination);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
