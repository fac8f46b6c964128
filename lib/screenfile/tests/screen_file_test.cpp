// The all-or-nothing write of a record: a write stopped after each step of its protocol, as a
// crash would stop it, then the recovery that the next opening does; the journal's place;
// partial last records, which nothing is appended after. Failed writes under POSIX's limits are in
// screen_file_posix_test.cpp.
#include "screenfile/screen_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "crash_states.h"
#include "files/file_operation_recorder.h"
#include "files/record_journal.h"
#include "files/write_steps.h"
#include "screen_file_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

// Runs each test once per WriteCase. A case without a before starts with no file at all, so its
// write has to create one, and rolling it back has to take the file away again.
class StoppedWrite : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;

  void SetUp() override {
    if (GetParam().before) WriteBytes(file, *GetParam().before);
  }
  int Write(std::optional<WriteStep> stopAfter) {
    return RunStoppedAfter(stopAfter, [&] { return WriteOfCase(GetParam(), file); });
  }
  // What the next program to open the file finds.
  void Recover() const {
    // The outcome is dropped because a rolled-back creation leaves no file to open; the tests
    // judge the recovery by what is on the disk.
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
  }
};

TEST_P(StoppedWrite, UnfinishedIsRolledBackByTheNextOpeningAndFinishedStays) {
  for (const WriteStep step : GetParam().steps) {
    SCOPED_TRACE(WriteStepName(step));
    if (GetParam().before) WriteBytes(file, *GetParam().before);
    ASSERT_EQ(Write(step), kStopped);
    const bool finished = step == WriteStep::kJournalRemoved;
    EXPECT_EQ(fs::exists(journal), !finished);
    Recover();
    EXPECT_FALSE(fs::exists(journal));
    // A creation stopped before its journal names the file leaves that file, empty.
    if (step == WriteStep::kFileCreated) {
      EXPECT_TRUE(LeftByUnnamedCreation(Contents(file)));
    } else {
      EXPECT_EQ(Contents(file), finished ? GetParam().after : GetParam().before);
    }
    fs::remove(file);
  }
}

TEST_P(StoppedWrite, WithoutAStopTheRecordIsWrittenAndNoJournalStays) {
  EXPECT_EQ(Write(std::nullopt), 0);
  EXPECT_EQ(Contents(file), GetParam().after);
  EXPECT_FALSE(fs::exists(journal));
}

TEST_P(StoppedWrite, ARecoveryThatIsItselfStoppedIsDoneAgainByTheNextOpening) {
  ASSERT_EQ(Write(WriteStep::kRecordWritten), kStopped);
  // The recovery runs in the stopped work too, so it ends after putting the old file back but
  // before removing the journal. If it never reached that step, the work would return true and the
  // status would be 0, which fails the assertion.
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRolledBack,
                            [&] {
                              Recover();
                              return true;
                            }),
            kStopped);
  // The journal has to outlast the rollback, so the second recovery repeats the same work on a
  // file already restored and must end with the same content.
  EXPECT_TRUE(fs::exists(journal));
  Recover();
  EXPECT_EQ(Contents(file), GetParam().before);
  EXPECT_FALSE(fs::exists(journal));
}

INSTANTIATE_TEST_SUITE_P(EachWrite, StoppedWrite, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(ScreenFileTest, AReaderSeesTheOldRecordAfterACrash) {
  StopOverwriteOfEntry2();
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(file, 2, record));
  // Entries count from 1, so entry 2 is kThree[1].
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(ScreenFileTest, ATransferFromACrashedFileCopiesTheOldRecord) {
  StopOverwriteOfEntry2();
  const std::string copy = folder / "copy.dat";
  // Entry 0 appends, and as the copy does not exist yet, it ends up holding that one record.
  EXPECT_TRUE(TransferScreenRecord(file, 2, copy, 0));
  EXPECT_EQ(ReadBytes(copy), kThree[1]);
  // Reading the source for the transfer also rolled it back, so the whole file is old again, not
  // just the copied record.
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
}

// The entry list's reading: only the name fields, of the records that the file holds whole when
// they are read, the old ones after a crash.
TEST_F(ScreenFileTest, NamesAreReadForWholeRecordsOnlyAndAfterTheRollBack) {
  StopOverwriteOfEntry2();
  const auto nameOf = [](const std::optional<NameField>& field) { return field ? RecordName(*field) : "(none)"; };
  {
    std::array<std::optional<NameField>, 2> names;
    const std::optional<ReadableScreenFile> opened = OpenScreenFile(file, nullptr);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->ReadNames(2, names));
    EXPECT_EQ(nameOf(names[0]), RecordName(AsRecord(kThree[1])));
    EXPECT_EQ(nameOf(names[1]), RecordName(AsRecord(kThree[2])));
  }
  std::vector<std::uint8_t> bytes = ReadBytes(file);
  bytes.resize(bytes.size() + kScreenRecordSize - 1, 'x');  // a fourth record, all but its last byte
  WriteBytes(file, bytes);
  std::array<std::optional<NameField>, 4> names;
  names.fill(NameField{});
  const std::optional<ReadableScreenFile> opened = OpenScreenFile(file, nullptr);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(opened->ReadNames(2, names));
  EXPECT_EQ(nameOf(names[0]), RecordName(AsRecord(kThree[1])));
  EXPECT_EQ(nameOf(names[1]), RecordName(AsRecord(kThree[2])));
  EXPECT_EQ(nameOf(names[2]), "(none)") << "a record cut short has no name";
  EXPECT_EQ(nameOf(names[3]), "(none)");
}

// Bytes past the last whole record belong to no entry: whatever came after them would stand
// misaligned, so nothing is appended there, and the refusal says what the file holds. An entry
// that begins inside the file is still written over its place.
TEST_F(ScreenFileTest, NothingIsAppendedToAFileThatEndsInAPartialRecord) {
  const std::vector<std::uint8_t> before = Cut(Concatenated(kThree), kCutLength);
  WriteBytes(file, before);
  const std::string words = "it holds 2 whole entries and 5000 extra bytes: nothing is appended after them";
  FileOperationRecorder recorder;
  for (const std::int16_t entry : {0, 4, 9}) {
    ScreenFileFailure failure;
    EXPECT_FALSE(WriteScreenRecord(file, entry, AsRecord(kNew), &failure)) << entry;
    EXPECT_EQ(failure.kind, ScreenFileFailure::Kind::kCannotWriteDestination);
    EXPECT_EQ(failure.reason, words);
  }
  const ScreenRecordBytes records[] = {AsRecord(kNew), AsRecord(kNew)};
  ScreenFileFailure failure;
  EXPECT_FALSE(AppendScreenRecords(file, records, &failure));
  EXPECT_EQ(failure.reason, words);
  EXPECT_TRUE(recorder.Operations().empty());
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(WriteScreenRecord(file, 3, AsRecord(kNew)));
  EXPECT_EQ(ReadBytes(file), Concatenated({kThree[0], kThree[1], kNew}));
}

TEST_F(ScreenFileTest, TheLongestNameGetsAJournalOfItsOwnThatFits) {
  // Both names have 251 + 4 = 255 characters, the usual limit for a file name, so the suffix
  // cannot simply be added. They differ in the last character alone: a journal name made by just
  // cutting the end off would be the same for both.
  const std::string longest = folder / (std::string(251, 'n') + ".dat");
  const std::string sameStart = folder / (std::string(251, 'n') + ".daX");
  for (const std::string& name : {longest, sameStart}) WriteScreenFile(name, kThree);
  for (const std::string& name : {longest, sameStart}) {
    ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(name, 2, AsRecord(kNew)); }),
              kStopped);
  }
  // The folder may hold a lock file besides (on Windows): the journals are counted alone.
  const auto journals = [&] {
    return std::ranges::count_if(fs::directory_iterator(folder.Path()), [](const fs::directory_entry& entry) {
      return entry.path().filename().string().ends_with(kJournalSuffix);
    });
  };
  // Two journals at once show that the second stopped write did not replace the journal of the
  // first.
  EXPECT_EQ(journals(), 2);
  for (const std::string& name : {longest, sameStart}) {
    ScreenRecordBytes record{};
    EXPECT_TRUE(ReadScreenRecord(name, 2, record));
    EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
  }
  EXPECT_EQ(journals(), 0);
  for (const std::string& name : {longest, sameStart}) EXPECT_EQ(ReadBytes(name), Concatenated(kThree));
}

TEST_F(ScreenFileTest, AnIncompleteJournalIsRemovedAndTheFileLeftAlone) {
  // Obeying this journal would show at once: it gives an old length of 1 and fills the start of
  // the file with 0xEE.
  const std::vector<std::uint8_t> whole = EncodeJournal({.fileExisted = true,
                                                         .oldLength = 1,
                                                         .offset = 0,
                                                         .oldBytes = std::vector<std::uint8_t>(100, 0xEE),
                                                         .created = {}});
  // The lengths stand for an empty journal, one that ends inside the 37-byte header, and one that
  // lacks just the last byte of its checksum.
  for (const std::size_t length : {std::size_t{0}, std::size_t{20}, whole.size() - 1}) {
    WriteBytes(journal, Cut(whole, length));
    ScreenRecordBytes record{};
    EXPECT_TRUE(ReadScreenRecord(file, 3, record)) << length;
    EXPECT_EQ(ReadBytes(file), Concatenated(kThree)) << length;
    EXPECT_FALSE(fs::exists(journal)) << length;
  }
}

}  // namespace
