// The all-or-nothing write of a record: a write stopped after each step of its protocol, as a
// crash would stop it, then the recovery that the next opening does; failed writes; the
// journal's place; partial last records.
#include "screenfile/screen_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "screenfile/record_journal.h"
#include "screenfile/write_steps.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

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
    EXPECT_EQ(Contents(file), finished ? GetParam().after : GetParam().before);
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
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRolledBack,
                            [&] {
                              Recover();
                              return true;
                            }),
            kStopped);
  EXPECT_TRUE(fs::exists(journal));
  Recover();
  EXPECT_EQ(Contents(file), GetParam().before);
  EXPECT_FALSE(fs::exists(journal));
}

INSTANTIATE_TEST_SUITE_P(EachWrite, StoppedWrite, testing::ValuesIn(WriteCases()),
                         [](const auto& run) { return std::string(run.param.name); });

class ScreenFileTest : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;
  void SetUp() override { WriteScreenFile(file, kThree); }
  void StopOverwriteOfEntry2() {
    ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); }),
              kStopped);
  }
};

TEST_F(ScreenFileTest, AReaderSeesTheOldRecordAfterACrash) {
  StopOverwriteOfEntry2();
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(file, 2, record));
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(ScreenFileTest, ATransferFromACrashedFileCopiesTheOldRecord) {
  StopOverwriteOfEntry2();
  const std::string copy = folder / "copy.dat";
  EXPECT_TRUE(TransferScreenRecord(file, 2, copy, 0));
  EXPECT_EQ(ReadBytes(copy), kThree[1]);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
}

TEST_F(ScreenFileTest, TheJournalLiesBesideTheRealFileWhateverNameReachesIt) {
  const std::string link = folder / "link.dat";
  fs::create_symlink(file, link);
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(link, 2, AsRecord(kNew)); }),
            kStopped);
  EXPECT_TRUE(fs::exists(journal));
  EXPECT_FALSE(fs::exists(link + kJournalSuffix));
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(file, 2, record));
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
}

TEST_F(ScreenFileTest, TheLongestNameGetsAJournalOfItsOwnThatFits) {
  const std::string longest = folder / (std::string(251, 'n') + ".dat");
  const std::string sameStart = folder / (std::string(251, 'n') + ".daX");
  for (const std::string& name : {longest, sameStart}) WriteScreenFile(name, kThree);
  for (const std::string& name : {longest, sameStart}) {
    ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(name, 2, AsRecord(kNew)); }),
              kStopped);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 5);
  for (const std::string& name : {longest, sameStart}) {
    ScreenRecordBytes record{};
    EXPECT_TRUE(ReadScreenRecord(name, 2, record));
    EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
}

TEST_F(ScreenFileTest, AnIncompleteJournalIsRemovedAndTheFileLeftAlone) {
  const std::vector<std::uint8_t> whole = EncodeJournal({.fileExisted = true,
                                                         .oldLength = 1,
                                                         .offset = 0,
                                                         .oldBytes = std::vector<std::uint8_t>(100, 0xEE),
                                                         .created = {}});
  for (const std::size_t length : {std::size_t{0}, std::size_t{20}, whole.size() - 1}) {
    WriteBytes(journal, Cut(whole, length));
    ScreenRecordBytes record{};
    EXPECT_TRUE(ReadScreenRecord(file, 3, record)) << length;
    EXPECT_EQ(ReadBytes(file), Concatenated(kThree)) << length;
    EXPECT_FALSE(fs::exists(journal)) << length;
  }
}

// Runs the write in a child whose files may not grow beyond sizeLimit bytes.
std::optional<Kind> WriteUnderSizeLimit(rlim_t sizeLimit, const std::string& file, std::int16_t entry) {
  const int status = RunStoppedAfter(std::nullopt, [&] {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
    const rlimit limit{sizeLimit, sizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ScreenFileFailure failure;
    return WriteScreenRecord(file, entry, AsRecord(kNew), &failure) || failure.kind != Kind::kCannotWriteDestination;
  });
  if (status == 0) return std::nullopt;
  return Kind::kCannotWriteDestination;
}

TEST_F(ScreenFileTest, AFailedWriteToANewFileTakesTheFileAwayAgain) {
  const std::string created = folder / "new.dat";
  EXPECT_EQ(WriteUnderSizeLimit(5000, created, 0), Kind::kCannotWriteDestination);
  EXPECT_FALSE(fs::exists(created));
  EXPECT_FALSE(fs::exists(created + kJournalSuffix));
}

TEST_F(ScreenFileTest, AFailedAppendAfterAPartialRecordKeepsEveryOldByte) {
  const std::vector<std::uint8_t> before = Cut(Concatenated(kThree), kCutLength);
  WriteBytes(file, before);
  EXPECT_EQ(WriteUnderSizeLimit(3 * kScreenRecordSize + 100, file, 0), Kind::kCannotWriteDestination);
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(journal));
}

// The limit lies inside the last record: the write gets part of the way, and the rollback, which
// writes back only what changed, stays inside the limit too.
TEST_F(ScreenFileTest, UnderAFileSizeLimitTheRollbackOfAnOverwriteFitsAndLeavesNoJournal) {
  EXPECT_EQ(WriteUnderSizeLimit(30000, file, 3), Kind::kCannotWriteDestination);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(journal));
}

// A lower limit than the cut-short write had: the rollback cannot write back what changed, so
// the opening is refused and says why; once the limit is lifted the old file comes back.
TEST_F(ScreenFileTest, ARollbackThatALowerSizeLimitStopsKeepsTheJournalAndSaysWhy) {
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(file, 3, AsRecord(kNew)); }),
            kStopped);
  const int status = RunStoppedAfter(std::nullopt, [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{30000, 30000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileFailure why;
    return !OpenScreenFile(file, &why) && why.Reason() == "File too large";
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(journal));
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(file, 3, record));
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(ScreenFileTest, AFolderThatCannotHoldAJournalStopsTheWriteBeforeItStarts) {
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  const int status = RunStoppedAfter(std::nullopt, [&] {
    // Permissions bind only a user that is not root.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return true;
    ScreenFileFailure failure;
    return WriteScreenRecord(file, 2, AsRecord(kNew), &failure) || failure.kind != Kind::kCannotWriteDestination ||
           failure.reason != "Permission denied";
  });
  ::chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(journal));
}

}  // namespace
