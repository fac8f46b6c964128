/*
 * Exercises the table that maps drive letters to host directories, and the moves between and
 * within those drives. Most tests build a small tree, point the table at it and then compare the
 * process's working directory with the DOS path reported for a drive. Both the working directory
 * and the environment belong to the whole process, so DriveFixture puts them back after each test.
 */
#include "drives.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "drive_fixture.h"

namespace {

// Drive numbers count from A as 0, so C is 2, G is 6 and H is 7.
constexpr int kC = 2;
constexpr int kG = 6;
constexpr int kH = 7;

TEST(DriveTable, EntriesThatAreNotALetterAndAnAbsoluteDirectoryAreSkipped) {
  // Trailing slashes are cut from G's root, and the directory need not exist for the entry to
  // count. Of two entries for one letter the later wins, so Z ends as /zz.
  const DriveRoots roots = ParseDriveTable("C=/;g=/no/such/dir//;H=relative;X;=/a;;Q=;Z=/z;Z=/zz");
  EXPECT_EQ(roots[kC], "/");
  EXPECT_EQ(roots[kG], "/no/such/dir");
  EXPECT_FALSE(roots[kH]);
  EXPECT_FALSE(roots['X' - 'A']);
  EXPECT_FALSE(roots['Q' - 'A']);
  EXPECT_EQ(roots['Z' - 'A'], "/zz");
  EXPECT_FALSE(roots[0]);
}

class DrivesTest : public DriveFixture {
 protected:
  void SetUp() override {
    MakeDirectory("c/games/levels");
    MakeDirectory("home/ann/screens");
    UseDrives("C=c;H=home/ann");
  }
};

TEST_F(DrivesTest, AnUnusableTableFallsBackToTheRootAndTheHome) {
  const std::string home = At("home/ann");
  setenv("HOME", home.c_str(), 1);
  setenv("SCREENXFER_DRIVES", "nonsense", 1);
  EXPECT_EQ(Drives()[kC], "/");
  EXPECT_EQ(Drives()[kH], home);
  // The count shows that the fallback sets no drive besides C and H.
  EXPECT_EQ(std::count_if(Drives().begin(), Drives().end(), [](const auto& root) { return root.has_value(); }), 2);
}

TEST_F(DrivesTest, TheDriveWithTheLongestRootHoldsTheWorkingDirectory) {
  UseDrives("C=;H=home/ann");  // C: is the whole tree, H: lies inside it
  GoTo("home/ann/screens");
  EXPECT_EQ(CurrentDrive(), kH);
  EXPECT_EQ(DosPathOf(kH), "H:\\screens");
  // H has the longer root and so holds the working directory. C therefore reports its own current
  // directory, still its root, and not c:\home\ann\screens.
  EXPECT_EQ(DosPathOf(kC), "C:\\");
  EXPECT_TRUE(AtDriveRoot(kC));
  EXPECT_FALSE(AtDriveRoot(kH));
  GoTo("c/games");
  EXPECT_EQ(CurrentDrive(), kC);
  EXPECT_EQ(DosPathOf(kC), "C:\\c\\games");
}

// Leaving H in screens and coming back to it must land in screens again, although C was current in
// between.
TEST_F(DrivesTest, EachDriveKeepsItsCurrentDirectory) {
  GoTo("c/games/levels");
  ASSERT_EQ(CurrentDrive(), kC);
  EXPECT_EQ(DosPathOf(kH), "H:\\");
  ASSERT_TRUE(MakeDriveCurrent(kH));
  EXPECT_EQ(WorkingDirectory(), At("home/ann"));
  ASSERT_TRUE(EnterDirectory("screens"));
  ASSERT_TRUE(MakeDriveCurrent(kC));
  EXPECT_EQ(WorkingDirectory(), At("c/games/levels"));
  EXPECT_EQ(DosPathOf(kH), "H:\\screens");
  ASSERT_TRUE(MakeDriveCurrent(kH));
  EXPECT_EQ(WorkingDirectory(), At("home/ann/screens"));
}

TEST_F(DrivesTest, DotDotNeverClimbsAboveTheRoot) {
  GoTo("c/games");
  ASSERT_TRUE(EnterDirectory(".."));
  EXPECT_EQ(DosPathOf(kC), "C:\\");
  // At the root this succeeds without moving, so callers need not treat ".." there as an error.
  ASSERT_TRUE(EnterDirectory(".."));
  EXPECT_EQ(WorkingDirectory(), At("c"));
  EXPECT_TRUE(AtDriveRoot(kC));
  ASSERT_TRUE(EnterDirectory("."));
  EXPECT_EQ(WorkingDirectory(), At("c"));
}

TEST_F(DrivesTest, ADirectoryThatCannotBeEnteredChangesNothing) {
  GoTo("c/games");
  // "levels/../.." and "/" do lead to directories but are refused all the same: an entered name
  // has to be a single step, or it could lead out of the drive.
  for (const char* name : {"missing", "", "levels/../..", "/"}) {
    EXPECT_FALSE(EnterDirectory(name)) << name;
    EXPECT_EQ(WorkingDirectory(), At("c/games"));
    EXPECT_EQ(DosPathOf(kC), "C:\\games");
  }
}

TEST_F(DrivesTest, APlaceIsReturnedToWithItsDriveAndDirectory) {
  GoTo("c/games/levels");
  const Place start = CurrentPlace();
  ASSERT_TRUE(EnterDirectory(".."));
  ASSERT_TRUE(MakeDriveCurrent(kH));
  ASSERT_TRUE(EnterDirectory("screens"));
  ASSERT_TRUE(ReturnTo(start));
  EXPECT_EQ(CurrentDrive(), kC);
  EXPECT_EQ(WorkingDirectory(), At("c/games/levels"));
  EXPECT_EQ(DosPathOf(kH), "H:\\screens");       // only the starting drive's directory comes back
  // A place pairs a drive with a host directory, and home/ann lies outside C's root.
  EXPECT_FALSE(ReturnTo({kC, At("home/ann")}));  // not on that drive
}

TEST_F(DrivesTest, AWorkingDirectoryOnNoDriveIsAPlaceToo) {
  GoTo("");  // above both roots
  EXPECT_FALSE(CurrentDrive());
  const Place start = CurrentPlace();
  ASSERT_TRUE(MakeDriveCurrent(kC));
  ASSERT_TRUE(ReturnTo(start));
  EXPECT_EQ(WorkingDirectory(), At(""));
  EXPECT_FALSE(CurrentDrive());
}

TEST_F(DrivesTest, OnlyDrivesWhoseDirectoryCanBeEnteredCanBeMadeCurrent) {
  MakeDirectory("locked");
  UseDrives("C=c;H=home/ann;L=locked;M=missing");
  GoTo("c/games");
  // Without any permission the directory cannot be entered, except by root, for whom the check is
  // bypassed; hence the privileged case below.
  chmod(At("locked").c_str(), 0);
  const bool privileged = geteuid() == 0;
  for (int drive = 0; drive < kDriveCount; ++drive) {
    const bool expected = drive == kC || drive == kH || (drive == 'L' - 'A' && privileged);
    EXPECT_EQ(CanMakeDriveCurrent(drive), expected) << DriveLetterOf(drive);
    // Asking about a drive must not move the process, whatever the answer.
    EXPECT_EQ(WorkingDirectory(), At("c/games"));
  }
  EXPECT_FALSE(MakeDriveCurrent('M' - 'A'));
  EXPECT_FALSE(MakeDriveCurrent(-1));
  EXPECT_EQ(CurrentDrive(), kC);
  // The checks since the first chmod are EXPECTs, which do not end the test, so access is given
  // back even when one fails.
  chmod(At("locked").c_str(), 0700);
}

}  // namespace
