#include "drive_paths.h"

#include "drive_fixture.h"

namespace {

class DrivePathsTest : public DriveFixture {
 protected:
  void SetUp() override {
    MakeFile("c/Games/Worlds.dat");
    MakeFile("c/Games/fb/a.dat");
    MakeFile("c/Data/a");
    MakeFile("c/data/a");
    MakeFile("g/levels/one.dat");
    UseDrives("C=c;G=g");
    GoTo("c/Games");
  }
};

TEST_F(DrivePathsTest, TypedNamesAreTranslatedFromWhereTheUserStands) {
  // G: has been left in its folder levels, as the file browser leaves a drive it was on.
  const Place start = CurrentPlace();
  ASSERT_TRUE(EnterHostDirectory(At("g/levels")));
  ASSERT_TRUE(ReturnTo(start));
  struct Case {
    const char* name;
    std::string expected;  // inside the tree
  };
  const Case cases[] = {
      {"C:\\Games\\Worlds.dat", "c/Games/Worlds.dat"},
      {"c:\\GAMES\\WORLDS.DAT", "c/Games/Worlds.dat"},  // the one name that differs only in case
      {"C:/games/worlds.DAT", "c/Games/Worlds.dat"},
      {"C:\\data\\A", "c/data/a"},                // exact first, though "Data" also fits
      {"C:\\DATA\\a", "c/DATA/a"},                // two candidates: left as written
      {"C:\\Games\\New.dat", "c/Games/New.dat"},  // a file still to be created
      {"C:\\missing\\x", "c/missing/x"},
      {"C:\\..\\..\\games", "c/Games"},  // never above the root
      {"C:\\Games\\..\\..\\Games\\.\\\\Worlds.dat\\", "c/Games/Worlds.dat"},
      {"C:\\", "c"},
      {"g:\\LEVELS\\ONE.DAT", "g/levels/one.dat"},
      // Relative to the starting folder, C:\Games.
      {"worlds.dat", "c/Games/Worlds.dat"},
      {"fb\\a.dat", "c/Games/fb/a.dat"},
      {"FB/A.DAT", "c/Games/fb/a.dat"},
      {".\\s3.dat", "c/Games/s3.dat"},
      {"..\\x.dat", "c/x.dat"},
      {"..\\..\\..\\x.dat", "c/x.dat"},
      {"\\Data\\a", "c/Data/a"},  // the root of the starting drive
      {"1:\\x", "c/Games/1:/x"},  // no drive letter: a name like any other
      // Drive-relative: below the drive's current folder.
      {"G:one.dat", "g/levels/one.dat"},
      {"G:..\\two.dat", "g/two.dat"},
      {"G:", "g/levels"},
      {"C:fb\\a.dat", "c/Games/fb/a.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPathOf(c.name, start), At(c.expected)) << c.name;
}

TEST_F(DrivePathsTest, TypedLinuxPathsAreTheLinuxPathsTheySayOnAnyDrive) {
  const Place start = CurrentPlace();
  struct Case {
    std::string name;
    std::string expected;  // inside the tree, or "" for no path
  };
  const Case cases[] = {
      {At("g/levels/one.dat"), At("g/levels/one.dat")},  // another drive than the starting one
      {At("c/Games/../Games/./Worlds.dat"), At("c/Games/Worlds.dat")},
      {At("c/GAMES/WORLDS.DAT"), At("c/GAMES/WORLDS.DAT")},        // exact names: no case is folded
      {At("c/Games") + "/a\\b.dat", At("c/Games") + "/a\\b.dat"},  // a backslash is part of a name
      {At("c/Games/New.dat/"), At("c/Games/New.dat")},
      {At("c/../c/Games"), At("c/Games")},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPathOf(c.name, start), c.expected) << c.name;
  // The drives hold no other place.
  for (const std::string& name : {std::string("/x.dat"), At("off/x.dat"), At("c/../off"), std::string("/")})
    EXPECT_EQ(HostPathOf(name, start), "") << name;
}

TEST_F(DrivePathsTest, ALetterThatStandsForNoPlaceGivesNoPath) {
  for (const char* name : {"E:\\x.dat", "e:x.dat", "Q:", "z:\\"})
    EXPECT_EQ(HostPathOf(name, CurrentPlace()), "") << name;
}

TEST_F(DrivePathsTest, OffEveryDriveRelativeNamesStartFromTheWorkingDirectory) {
  MakeDirectory("off/deep");
  GoTo("off/deep");
  const Place start = CurrentPlace();
  ASSERT_FALSE(start.drive);
  EXPECT_EQ(HostPathOf("..\\x.dat", start), At("off/x.dat"));
  EXPECT_EQ(HostPathOf("C:\\Games", start), At("c/Games"));
  EXPECT_EQ(HostPathOf("/x.dat", start), "/x.dat");
  EXPECT_EQ(HostPathOf("\\x.dat", start), "/x.dat");
}

TEST_F(DrivePathsTest, TheRootOfTheFileSystemAsADriveGivesPlainAbsolutePaths) {
  setenv("SCREENXFER_DRIVES", "C=/", 1);
  const Place start = CurrentPlace();
  EXPECT_EQ(HostPathOf("C:\\", start), "/");
  EXPECT_EQ(HostPathOf("C:\\..\\etc", start), "/etc");
  EXPECT_EQ(HostPathOf("c:" + At("C/GAMES/WORLDS.DAT"), start), At("c/Games/Worlds.dat"));
}

TEST_F(DrivePathsTest, ArgumentsWrittenTheHostWayAreUsedAsTheyStand) {
  for (const char* name : {"worlds.dat", "WORLDS.DAT", "../x.dat", "/tmp/x", "fb/a.dat", ""}) {
    EXPECT_EQ(HostPathOfArgument(name), name);
  }
  EXPECT_EQ(HostPathOfArgument("fb\\A.DAT"), At("c/Games/fb/a.dat"));
  EXPECT_EQ(HostPathOfArgument("c:\\games\\worlds.dat"), At("c/Games/Worlds.dat"));
  EXPECT_EQ(HostPathOfArgument("E:\\x.dat"), "");
}

}  // namespace
