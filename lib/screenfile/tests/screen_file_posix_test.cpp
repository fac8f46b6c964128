// The all-or-nothing write under what only POSIX gives a test: a symbolic link to the file, a
// file size limit that fails the write or its rollback part way, a folder that cannot hold a
// journal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/record_journal.h"
#include "files/write_steps.h"
#include "screen_file_fixture.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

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
  // The folder, not the writable file, is the cause, and the reason says so.
  const std::string reason =
      "cannot write in the folder " + fs::canonical(folder.Path()).string() + ": Permission denied";
  const int status = RunStoppedAfter(std::nullopt, [&] {
    // Permissions bind only a user that is not root.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return true;
    ScreenFileFailure failure;
    return WriteScreenRecord(file, 2, AsRecord(kNew), &failure) || failure.kind != Kind::kCannotWriteDestination ||
           failure.reason != reason;
  });
  ::chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(journal));
}

}  // namespace
