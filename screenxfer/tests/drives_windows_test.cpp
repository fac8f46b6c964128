/*
 * Checks the drive, path and directory functions against the real drives of a Windows system. The
 * first two tests need no files; the others work in a scratch tree and depend on the process's
 * working directory, which GoTo sets and the fixture restores. Expected paths are built from the
 * tree's own location, so the tests hold on whichever lettered drive it lies.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory_listing.h"
#include "drive_paths.h"
#include "drives.h"
#include "files/folder_lock_file.h"
#include "listed_names.h"
#include "missing_drive.h"
#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

TEST(DriveTable, EachDriveOfTheSystemStandsForItsRoot) {
  // Bit n of the mask stands for drive n, counted from A: as bit 0, so C: is present when bit 2
  // (value 4) is set.
  const DWORD present = GetLogicalDrives();
  const DriveRoots roots = DriveRootsFromEnvironment();
  for (int drive = 0; drive < kDriveCount; ++drive) {
    SCOPED_TRACE(DriveLetterOf(drive));
    if ((present & (DWORD{1} << drive)) != 0) {
      EXPECT_EQ(roots[drive], (std::string{DriveLetterOf(drive), ':', '\\'}));
    } else {
      EXPECT_FALSE(roots[drive]);
    }
  }
}

TEST(HostPathIn, JoinsWithOneBackslash) {
  // A root already ends in its backslash and gets no second one, while "C:\games" needs one before
  // the name.
  const struct {
    const char* directory;
    const char* name;
    const char* path;
  } cases[] = {
      {"C:\\", "games", "C:\\games"},
      {"C:\\games", "worlds.dat", "C:\\games\\worlds.dat"},
      {"\\\\server\\share\\", "a.dat", "\\\\server\\share\\a.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostPathIn(c.directory, c.name), c.path);
}

// A tree of the test's own on a real drive, and the working directory put back afterwards.
class WindowsDrivesTest : public ::testing::Test {
 protected:
  // The games folder serves the path tests; d holds one entry for each rule of the listing test.
  void SetUp() override {
    // The last name is split because a hex escape takes in all hex digits that follow: unsplit,
    // the b of "bler" would be read as part of \xA6.
    for (const char* directory : {"games/levels", "d/sub", "d/.dot", "d/marked",
                                  "d/\xC3\xA6"
                                  "bler"}) {
      fs::create_directories(folder_.Path() / PathOfUtf8(directory));
    }
    for (const char* file : {"games/worlds.dat", "d/file.dat", "d/.config"}) {
      std::ofstream(folder_.Path() / PathOfUtf8(file)) << "x";
    }
    std::ofstream(folder_.Path() / "d" / kFolderLockFileName) << "";
    SetFileAttributesW((folder_.Path() / "d/marked").make_preferred().c_str(), FILE_ATTRIBUTE_HIDDEN);
    // Needs a scratch path that begins with a drive letter, since the optional is dereferenced
    // unchecked.
    drive_ = *DriveNumberOf(Utf8OfPath(folder_.Path())[0]);
  }
  // Runs before the members are destroyed, so the process has left the tree by the time folder_
  // goes; Windows does not remove a directory that is a process's current one.
  void TearDown() override { fs::current_path(start_); }

  // Slashes become backslashes, so At("games/levels") and At("games\\levels") give the same text
  // and can be compared with what the system reports.
  std::string At(std::string_view relative) const {
    return Utf8OfPath((folder_.Path() / PathOfUtf8(relative)).make_preferred());
  }
  void GoTo(std::string_view relative) const { fs::current_path(PathOfUtf8(At(relative))); }
  static std::string WorkingDirectory() { return Utf8OfPath(fs::current_path()); }
  std::string Root() const { return std::string{DriveLetterOf(drive_), ':', '\\'}; }

  int drive_ = 0;

 private:
  // Taken while the fixture is constructed, before a test can call GoTo.
  fs::path start_ = fs::current_path();
  ScratchFolder folder_;
};

TEST_F(WindowsDrivesTest, TheWorkingDirectoryIsItsDrivesCurrentOneAndItsPcPath) {
  GoTo("games/levels");
  EXPECT_EQ(CurrentDrive(), drive_);
  EXPECT_EQ(DriveDirectory(drive_), At("games\\levels"));
  EXPECT_EQ(DosPathOf(drive_), At("games\\levels"));
  EXPECT_FALSE(AtDriveRoot(drive_));
  // A drive that is not there still gets a path, its bare root; a network share below has no drive
  // letter and gets none.
  EXPECT_EQ(DosPathOf(MissingDrive()), (std::string{DriveLetterOf(MissingDrive()), ':', '\\'}));
  EXPECT_EQ(DosPathOf(At("games")), At("games"));
  EXPECT_EQ(DosPathOf(std::string("\\\\server\\share\\x")), std::nullopt);
}

TEST_F(WindowsDrivesTest, DirectoriesAreEnteredByNameAndDotDotStopsAtTheRoot) {
  GoTo("games");
  ASSERT_TRUE(EnterDirectory("levels"));
  EXPECT_EQ(WorkingDirectory(), At("games\\levels"));
  ASSERT_TRUE(EnterDirectory("."));
  EXPECT_EQ(WorkingDirectory(), At("games\\levels"));
  ASSERT_TRUE(EnterDirectory(".."));
  EXPECT_EQ(DosPathOf(drive_), At("games"));
  // "levels\.." would lead back to games if it were resolved, yet it is refused: a name has to be
  // a single step. A refusal leaves the working directory where it was.
  for (const char* refused : {"no such folder", "levels\\..", "levels/..", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(EnterDirectory(refused));
    EXPECT_EQ(WorkingDirectory(), At("games"));
  }
  ASSERT_TRUE(EnterHostDirectory(Root()));
  // At the root, going up succeeds without moving.
  ASSERT_TRUE(EnterDirectory(".."));
  EXPECT_EQ(WorkingDirectory(), Root());
  EXPECT_TRUE(AtDriveRoot(drive_));
}

TEST_F(WindowsDrivesTest, APlaceIsReturnedTo) {
  GoTo("games/levels");
  const Place place = CurrentPlace();
  ASSERT_TRUE(EnterHostDirectory(At("d")));
  // The move has also changed the drive's current directory, so the return has to undo more than a
  // change of drive.
  EXPECT_EQ(DriveDirectory(drive_), At("d"));
  ASSERT_TRUE(ReturnTo(place));
  EXPECT_EQ(WorkingDirectory(), At("games\\levels"));
}

TEST_F(WindowsDrivesTest, OnlyDrivesThereAreCanBeMadeCurrentAndTryingMovesNothing) {
  GoTo("games");
  EXPECT_TRUE(CanMakeDriveCurrent(drive_));
  EXPECT_FALSE(CanMakeDriveCurrent(MissingDrive()));
  EXPECT_FALSE(MakeDriveCurrent(MissingDrive()));
  EXPECT_EQ(WorkingDirectory(), At("games"));
}

TEST_F(WindowsDrivesTest, TypedNamesAreMadeWholeFromWhereTheUserStands) {
  GoTo("games");
  const Place place = CurrentPlace();
  const std::string letter{DriveLetterOf(drive_)};
  // Typed from games: a letter and colon without a backslash continue from the drive's current
  // folder, a leading slash of either kind means the root, and surplus ".." steps stop there. A
  // missing drive gives an empty path.
  const struct {
    std::string typed;
    std::string path;
  } cases[] = {
      {"worlds.dat", At("games\\worlds.dat")},
      {"levels\\..\\worlds.dat", At("games\\worlds.dat")},
      {"levels/one.dat", At("games\\levels\\one.dat")},
      {"levels\\", At("games\\levels")},
      {"", At("games")},
      {letter + ":worlds.dat", At("games\\worlds.dat")},
      {letter + ":\\x.dat", Root() + "x.dat"},
      {"\\x.dat", Root() + "x.dat"},
      {"/x.dat", Root() + "x.dat"},
      {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\x.dat", Root() + "x.dat"},
      {std::string{DriveLetterOf(MissingDrive())} + ":\\x.dat", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(HostPathOf(c.typed, place), c.path);
  }
  // No place is passed here; the result matches because the working directory is still games.
  EXPECT_EQ(HostPathOfArgument("levels\\one.dat"), At("games\\levels\\one.dat"));
}

TEST_F(WindowsDrivesTest, ListsSubdirectoriesButHiddenOnesAndEveryFileButTheFolderLock) {
  GoTo("d");
  DirectoryListing listing = ReadWorkingDirectory(false);
  // Both .dot, by its name, and marked, by its attribute, are left out. The order counts too: the
  // name beginning with byte C3 comes after "sub".
  EXPECT_EQ(AllNames(std::move(listing.directories)), (std::vector<std::string>{".", "..", "sub",
                                                                                "\xC3\xA6"
                                                                                "bler"}));
  // A leading dot does not hide a file as it does a directory; the lock file is what is missing.
  EXPECT_EQ(AllNames(std::move(listing.files)), (std::vector<std::string>{".config", "file.dat"}));
  // With true, "." and ".." are dropped from the directories.
  EXPECT_EQ(AllNames(ReadWorkingDirectory(true).directories), (std::vector<std::string>{"sub",
                                                                                        "\xC3\xA6"
                                                                                        "bler"}));
  // The UTF-8 name works for entering just as the listing gave it.
  ASSERT_TRUE(
      EnterDirectory("\xC3\xA6"
                     "bler"));
  EXPECT_EQ(WorkingDirectory(), At("d\\\xC3\xA6"
                                   "bler"));
}

}  // namespace
