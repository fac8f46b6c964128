#include "drive_paths.h"

#include "drive_fixture.h"

namespace {

class DrivePathsTest : public DriveFixture {
 protected:
  void SetUp() override {
    MakeFile("c/Games/Worlds.dat");
    MakeFile("c/Data/a");
    MakeFile("c/data/a");
    MakeFile("g/levels/one.dat");
    UseDrives("C=c;G=g");
  }
};

TEST_F(DrivePathsTest, DrivePathsAreTranslatedThroughTheTable) {
  struct Case {
    const char* name;
    std::string expected;  // inside the tree
  };
  const Case cases[] = {
      {"C:\\Games\\Worlds.dat", "c/Games/Worlds.dat"},
      {"c:\\GAMES\\WORLDS.DAT", "c/Games/Worlds.dat"},  // the one name that differs only in case
      {"C:/games/worlds.DAT", "c/Games/Worlds.dat"},
      {"C:\\data\\A", "c/data/a"},                      // exact first, though "Data" also fits
      {"C:\\DATA\\a", "c/DATA/a"},                      // two candidates: left as written
      {"C:\\Games\\New.dat", "c/Games/New.dat"},        // a file still to be created
      {"C:\\missing\\x", "c/missing/x"},
      {"C:\\..\\..\\games", "c/Games"},                 // never above the root
      {"C:\\Games\\..\\..\\Games\\.\\\\Worlds.dat\\", "c/Games/Worlds.dat"},
      {"C:\\", "c"},
      {"g:\\LEVELS\\ONE.DAT", "g/levels/one.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPathOf(c.name), At(c.expected)) << c.name;
}

TEST_F(DrivePathsTest, OtherNamesAreUsedAsTheyStand) {
  for (const char* name : {"worlds.dat", "Games\\Worlds.dat", "C:Worlds.dat", "C:", "Q:\\x", "1:\\x", "", "/tmp/x"}) {
    EXPECT_EQ(HostPathOf(name), name);
  }
}

TEST_F(DrivePathsTest, TheRootOfTheFileSystemAsADriveGivesPlainAbsolutePaths) {
  setenv("SCREENXFER_DRIVES", "C=/", 1);
  EXPECT_EQ(HostPathOf("C:\\"), "/");
  EXPECT_EQ(HostPathOf("C:\\..\\etc"), "/etc");
  EXPECT_EQ(HostPathOf("c:" + At("C/GAMES/WORLDS.DAT")), At("c/Games/Worlds.dat"));
}

}  // namespace
