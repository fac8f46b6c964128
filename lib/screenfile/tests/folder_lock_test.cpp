// Two programs on one folder: a lock that another keeps is given up on after the wait, with the
// files as they were; a reader never takes a record while a writer is inside its write, and never
// rolls back a write that is still running.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "files/record_journal.h"
#include "files/write_steps.h"
#include "paused_writer.h"
#include "screenfile/entry_order.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

// Each test starts with two screen files in a fresh folder, one of three records and one of a
// single record, and with no journal beside them.
class FolderLockTest : public testing::Test {
 protected:
  // Declared first because the paths below are built from it, and members are initialised in the
  // order of their declaration.
  ScratchFolder folder;
  const std::string file = folder / "worlds.dat";
  const std::string journal = file + kJournalSuffix;
  const std::string other = folder / "other.dat";
  ShortLockWait shortWait;

  void SetUp() override {
    WriteScreenFile(file, kThree);
    WriteScreenFile(other, {kNew});
  }
};

// A failed ASSERT_TRUE returns from this helper only, which keeps the null optional from being
// dereferenced; the calling test goes on.
void ExpectInUse(const std::optional<ScreenFileFailure>& failure) {
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::kFileInUse);
  EXPECT_EQ(failure->reason, "in use by another program");
}

TEST_F(FolderLockTest, ALockKeptElsewhereIsGivenUpOnAndNothingChanges) {
  ScreenRecordBytes record{};
  // Entry 0 stands for a new entry: on an existing file it appends, on a name not yet there it
  // creates the file. Removing and moving return an optional failure, so Done adapts them to the
  // bool and out-parameter form of the others.
  const std::pair<const char*, std::function<bool(ScreenFileFailure*)>> operations[] = {
      {"read", [&](ScreenFileFailure* f) { return ReadScreenRecord(file, 2, record, f); }},
      {"write", [&](ScreenFileFailure* f) { return WriteScreenRecord(file, 2, AsRecord(kNew), f); }},
      {"append", [&](ScreenFileFailure* f) { return WriteScreenRecord(file, 0, AsRecord(kNew), f); }},
      {"create", [&](ScreenFileFailure* f) { return WriteScreenRecord(folder / "new.dat", 0, AsRecord(kNew), f); }},
      {"copy within the folder", [&](ScreenFileFailure* f) { return TransferScreenRecord(other, 1, file, 1, f); }},
      {"remove an entry", [&](ScreenFileFailure* f) { return Done(RemoveScreenRecord(file, 2), f); }},
      {"move an entry", [&](ScreenFileFailure* f) { return Done(MoveScreenRecord(file, 1, 3), f); }},
  };
  // Taken after SetUp has written the files and kept through the whole loop, so that each
  // operation meets the same held lock.
  const HeldFolderLock held(folder.Path());
  for (const auto& [what, operation] : operations) {
    SCOPED_TRACE(what);
    ExpectInUse(FailureOf(operation));
    EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
    // The count shows what the byte comparison cannot: a new.dat left by the refused creation, or
    // a leftover journal, would make it 4.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3)
        << "the two files and the holder's lock file";
  }
}

TEST_F(FolderLockTest, AnOpenFileGivesUpItsReadsWhileTheLockIsKeptAndReadsAgainAfter) {
  FileFailure why;
  const std::optional<ReadableScreenFile> reader = OpenScreenFile(file, &why);
  ASSERT_TRUE(reader);
  ScreenRecordBytes record{};
  {
    const HeldFolderLock held(folder.Path());
    // The reader was opened before the lock was taken, so this shows that an open handle still
    // heeds the lock at each read.
    EXPECT_EQ(reader->ReadAt(EntryOffset(2), record, &why), std::nullopt);
    EXPECT_TRUE(why.InUse());
    EXPECT_EQ(reader->Length(&why), std::nullopt);
  }
  // ReadAt gives the number of bytes read, so a full record is expected; entries count from 1,
  // which makes entry 2 kThree[1].
  EXPECT_EQ(reader->ReadAt(EntryOffset(2), record), record.size());
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
}

// The parameter is the step of the write after which the writer pauses. The writer is optional so
// that a test can open its reader first and start the write afterwards.
class ReaderBesideAWriter : public FolderLockTest, public testing::WithParamInterface<WriteStep> {
 protected:
  std::optional<PausedWriter> writer;
  void PauseOverwriteOfEntry2() {
    writer.emplace(GetParam(), [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); });
    ASSERT_TRUE(writer->WaitUntilPaused());
  }
  // A short read is reported without stopping the test, and the record is still returned for the
  // caller to compare.
  RecordBytes Entry(const ReadableScreenFile& reader, int entry) const {
    ScreenRecordBytes record{};
    EXPECT_EQ(reader.ReadAt(EntryOffset(static_cast<std::int16_t>(entry)), record), record.size());
    return {record.begin(), record.end()};
  }
};

TEST_P(ReaderBesideAWriter, TakesNoRecordWhileTheWriteRunsAndTheWholeRecordAfter) {
  FileFailure why;
  const std::optional<ReadableScreenFile> openBefore = OpenScreenFile(file, &why);
  ASSERT_TRUE(openBefore);
  PauseOverwriteOfEntry2();
  ScreenRecordBytes record{};
  // Two ways in are tried: this call starts from the path during the write, while the next uses
  // the handle opened before it.
  ExpectInUse(FailureOf([&](ScreenFileFailure* f) { return ReadScreenRecord(file, 2, record, f); }));
  EXPECT_EQ(openBefore->ReadAt(EntryOffset(2), record, &why), std::nullopt);
  EXPECT_TRUE(why.InUse());
  EXPECT_TRUE(fs::exists(journal)) << "no reader rolls back a write that still runs";

  EXPECT_EQ(writer->Resume(), 0);
  // The handle from before the write must see the new record without being reopened.
  EXPECT_EQ(Entry(*openBefore, 2), kNew);
  EXPECT_EQ(ReadBytes(file), Concatenated({kThree[0], kNew, kThree[2]}));
}

TEST_P(ReaderBesideAWriter, AnOpenReaderRollsBackAWriteThatCrashedSinceItOpened) {
  FileFailure why;
  const std::optional<ReadableScreenFile> openBefore = OpenScreenFile(file, &why);
  ASSERT_TRUE(openBefore);
  PauseOverwriteOfEntry2();
  writer->Crash();
  // This read has to come first, since it is what makes the open reader roll the write back; the
  // file's bytes and the journal's absence are checked after it. The old record is expected even
  // where the pause came after the new one was written.
  EXPECT_EQ(Entry(*openBefore, 2), kThree[1]);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(journal));
}

// At each of these steps the journal is still in place, which the first test asserts and the
// second needs for its rollback.
INSTANTIATE_TEST_SUITE_P(PausedAfter, ReaderBesideAWriter,
                         testing::Values(WriteStep::kFolderSynced, WriteStep::kRecordWritten, WriteStep::kFileSynced),
                         [](const auto& run) { return std::string(WriteStepName(run.param)); });

}  // namespace
