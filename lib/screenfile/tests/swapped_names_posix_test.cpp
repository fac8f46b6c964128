// A user who owns the folder swaps names while another user's program works in it: between two
// steps of a write or of a recovery, the folder becomes a link to another folder, or the file's
// name a link to another file. Whatever the swap, nothing outside the folder opened first
// changes, and what the program checked is what it changes. New files beside the file are born
// private. Swaps come through the seam, just
// before a chosen step, so that each race is run the same way every time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/record_journal.h"
#include "files/whole_file_replace.h"
#include "files/write_steps.h"
#include "screenfile/screen_file.h"
#include "swap_before.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

class SwappedNames : public testing::Test {
 protected:
  ScratchFolder scratch;
  const fs::path shared = fs::path(scratch / "shared");  // the folder the other user owns
  const fs::path moved = fs::path(scratch / "moved");    // where the swap puts it
  const fs::path outside = fs::path(scratch / "outside");
  const std::string file = Utf8OfPath(shared / "dst.dat");
  // What the swap points at: files of the victim's, of the same names.
  const std::string outsideFile = Utf8OfPath(outside / "dst.dat");
  const std::string outsideJournal = outsideFile + kJournalSuffix;
  const std::vector<std::uint8_t> victim = std::vector<std::uint8_t>(std::size_t{3} * kScreenRecordSize, 'v');

  void SetUp() override {
    fs::create_directory(shared);
    fs::create_directory(outside);
    WriteBytes(outsideFile, victim);
    WriteBytes(outsideJournal, victim);
  }
  // The folder is moved away and a link to the outside one put at its name.
  void SwapFolder() {
    fs::rename(shared, moved);
    fs::create_directory_symlink(outside, shared);
  }
  void ExpectOutsideUntouched() {
    EXPECT_EQ(ReadBytes(outsideFile), victim);
    EXPECT_EQ(ReadBytes(outsideJournal), victim);
  }
};

TEST_F(SwappedNames, ARecoveryWhoseFolderBecomesALinkChangesNothingOutsideIt) {
  WriteScreenFile(file, kThree);
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); }),
            kStopped);
  {
    SwapBefore swap(FileOperationKind::kWrite, "dst.dat", [&] { SwapFolder(); });
    FileFailure failure;
    OpenScreenFile(file, &failure);
    ASSERT_TRUE(swap.swapped);
  }
  ExpectOutsideUntouched();
  EXPECT_EQ(ReadBytes(Utf8OfPath(moved / "dst.dat")), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(moved / ("dst.dat" + std::string(kJournalSuffix))));
}

TEST_F(SwappedNames, UndoingACreationWhoseFolderBecomesALinkRemovesOnlyTheFileItCreated) {
  ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(file, 0, AsRecord(kNew)); }),
            kStopped);
  {
    SwapBefore swap(FileOperationKind::kRemove, "dst.dat", [&] { SwapFolder(); });
    FileFailure failure;
    OpenScreenFile(file, &failure);
    ASSERT_TRUE(swap.swapped);
  }
  ExpectOutsideUntouched();
  EXPECT_FALSE(fs::exists(moved / "dst.dat"));
  EXPECT_FALSE(fs::exists(moved / ("dst.dat" + std::string(kJournalSuffix))));
}

TEST_F(SwappedNames, AWriteWhoseFileBecomesALinkWritesTheFileItOpenedAndNothingElse) {
  WriteScreenFile(file, kThree);
  {
    // Once the journal is made, the file's name is a link to the victim's file.
    SwapBefore swap(FileOperationKind::kCreate, kJournalSuffix, [&] {
      fs::rename(file, Utf8OfPath(shared / "kept.dat"));
      fs::create_symlink(outsideFile, file);
    });
    EXPECT_TRUE(WriteScreenRecord(file, 2, AsRecord(kNew)));
    ASSERT_TRUE(swap.swapped);
  }
  ExpectOutsideUntouched();
  EXPECT_EQ(ReadBytes(Utf8OfPath(shared / "kept.dat")), Concatenated({kThree[0], kNew, kThree[2]}));
}

// Made for its maker alone, then given the file's permissions at most, before any byte goes in.
TEST_F(SwappedNames, AJournalIsBornPrivateAndGetsNoMoreThanTheFilesPermissions) {
  WriteScreenFile(file, kThree);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kSomeUser = 4321;
  for (const mode_t mode : {0600, 0640, 0604}) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    if (root) {
      ASSERT_EQ(::chown(file.c_str(), kSomeUser, kSomeUser), 0);
    }
    struct stat journal{};
    SwapBefore look(FileOperationKind::kWrite, kJournalSuffix,
                    [&] { ::stat((file + kJournalSuffix).c_str(), &journal); });
    EXPECT_TRUE(WriteScreenRecord(file, 2, AsRecord(kNew)));
    EXPECT_EQ(journal.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(journal.st_uid, kSomeUser);
    }
  }
}

TEST_F(SwappedNames, AWholeFileReplaceWritesNoLinkAtItsNameAndStaysInTheFolderItOpened) {
  fs::create_symlink(outsideFile, file);
  ASSERT_TRUE(ReplaceWholeFile(file, Concatenated(kThree)));
  ExpectOutsideUntouched();
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  {
    SwapBefore swap(FileOperationKind::kRename, ".new", [&] { SwapFolder(); });
    ASSERT_TRUE(ReplaceWholeFile(file, Concatenated({kNew})));
    ASSERT_TRUE(swap.swapped);
  }
  ExpectOutsideUntouched();
  EXPECT_EQ(ReadBytes(Utf8OfPath(moved / "dst.dat")), Concatenated({kNew}));
}

// The new file is its maker's alone while it is written; it then gets what the old file had.
TEST_F(SwappedNames, AWholeFileReplaceIsBornPrivateAndKeepsTheOldFilesPermissionsAndOwner) {
  WriteScreenFile(file, kThree);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kSomeUser = 4321;
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), kSomeUser, kSomeUser), 0);
  }
  struct stat made{};
  SwapBefore look(FileOperationKind::kWrite, ".new",
                  [&] { ::stat(Utf8OfPath(shared / ".dst.dat.new").c_str(), &made); });
  ASSERT_TRUE(ReplaceWholeFile(file, Concatenated({kNew})));
  EXPECT_EQ(made.st_mode & 07777, 0600u);
  struct stat replaced{};
  ASSERT_EQ(::stat(file.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(replaced.st_uid, kSomeUser);
  }
}

}  // namespace
