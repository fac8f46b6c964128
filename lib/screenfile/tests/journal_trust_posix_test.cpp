// What only POSIX can put beside a screen file at its journal's name: a symbolic link, a pipe,
// another user's file; and the journal of the file's owner, which is applied for any user. A link
// to nothing at the file's own name keeps its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "files/record_journal.h"
#include "journal_trust.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

constexpr uid_t kSomeUser = 4321;
constexpr uid_t kOtherUser = 4322;

// Runs the work as root gives a file away: chown needs root, so elsewhere the case is skipped.
bool GiveTo(const std::string& path, uid_t owner) { return ::lchown(path.c_str(), owner, owner) == 0; }

const UntrustedCase kPosixCases[] = {
    {"ALinkToAWellFormedJournal",
     [](const Paths& p) {
       WriteBytes(p.elsewhere, PlantedJournal());
       fs::create_symlink(p.elsewhere, p.journal);
       return true;
     },
     "a symbolic link"},
    {"ALinkToNothing",
     [](const Paths& p) {
       fs::create_symlink(p.elsewhere, p.journal);
       return true;
     },
     "a symbolic link"},
    {"APipe", [](const Paths& p) { return ::mkfifo(p.journal.c_str(), 0600) == 0; }, "not a regular file"},
    {"AnotherUsersJournal",
     [](const Paths& p) {
       WriteBytes(p.journal, PlantedJournal());
       return GiveTo(p.file, kSomeUser) && GiveTo(p.journal, kOtherUser);
     },
     "another user's"},
};

INSTANTIATE_TEST_SUITE_P(AtTheJournalsNameOnPosix, UntrustedJournal, testing::ValuesIn(kPosixCases),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(TrustedJournal, OneOfTheFilesOwnerIsAppliedForAnyUser) {
  WriteBytes(journal, PlantedJournal());
  if (!GiveTo(file, kSomeUser) || !GiveTo(journal, kSomeUser)) GTEST_SKIP() << "only root can give files away";
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(file, 2, record));
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kPlanted);
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(TrustedJournal, ACopyIntoALinkToNothingIsRefusedAndTheLinkStays) {
  const std::string link = folder / "usb.dat";
  const std::string target = folder / "usb/worlds.dat";
  fs::create_symlink(target, link);
  const std::optional<ScreenFileFailure> failure =
      FailureOf([&](ScreenFileFailure* f) { return TransferScreenRecord(file, 1, link, 0, f); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::kCannotOpenDestination);
  EXPECT_EQ(failure->reason, "a symbolic link to " + target + ", which does not exist");
  EXPECT_EQ(WhatIsAt(link), "link to " + target);
  EXPECT_FALSE(fs::exists(link + kJournalSuffix));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

}  // namespace
