// The file browser on names as Windows keeps them: UTF-16, one name whatever the case of its
// letters, on the system's own drives.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "drive_letters.h"
#include "file_browser_fixture.h"
#include "missing_drive.h"
#include "util/utf8_path.h"

namespace {

// Where a drive's root can be entered: a drive without its medium cannot.
bool RootCanBeEntered(int drive) {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(std::string{DriveLetterOf(drive), ':', '\\'}, error);
  std::filesystem::current_path(here);
  return !error;
}

TEST_F(GamesDirectoryTest, TheLettersOfTheSystemsDrivesThatCanBeEnteredAreYellowTheOthersGrey) {
  BrowseUntilInputEnds();
  const DWORD present = GetLogicalDrives();
  for (int drive = 0; drive < kDriveCount; ++drive) {
    const bool usable = (present & (DWORD{1} << drive)) != 0 && RootCanBeEntered(drive);
    const std::uint8_t expected = drive == TreeDrive() ? kSelected : usable ? kYellowOnCyan : kGreyOnCyan;
    EXPECT_EQ(Character(15 + 2 * drive, 21), DriveLetterOf(drive));
    EXPECT_EQ(Attribute(15 + 2 * drive, 21), expected) << DriveLetterOf(drive);
  }

  const int missing = MissingDrive();
  Click(15 + 2 * missing, 21);  // a grey letter: nothing changes
  for (int drive = TreeDrive(); drive != missing; drive += missing > drive ? 1 : -1) {
    Press(missing > drive ? PcKey::kRight : PcKey::kLeft);
  }
  Press(PcKey::kEnter);  // nor does Enter on it
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games"));
  EXPECT_EQ(Attribute(15 + 2 * missing, 21), kSelected);
  EXPECT_EQ(Attribute(14, 20), kRedOnGrey);
}

// What the user types is read as Windows reads a path: from the starting folder, from the root of
// its drive or whole, with either slash and a drive letter of either case.
TEST_F(GamesDirectoryTest, ATypedPathIsReadAsWindowsReadsIt) {
  std::string slashed = At("c/games/b.dat");
  slashed[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(slashed[0])));
  for (char& c : slashed) c = c == '\\' ? '/' : c;
  const std::string fromRoot = At("c/games/Worlds.DAT").substr(2);  // "\\users\\...": no letter
  for (const std::string& typed : {slashed, fromRoot, std::string("levels\\..\\b.dat")}) {
    console.Type(typed);
    Press(PcKey::kEnter);
    EXPECT_EQ(Browse(), typed == fromRoot ? At("c/games/Worlds.DAT") : At("c/games/b.dat")) << typed;
  }
  console.Type("..\\games/levels");  // a folder is entered
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games/levels"));
  EXPECT_EQ(Rows(kFileColumn), std::vector<std::string>{"one.dat"});
}

class WindowsNamesTest : public FileBrowserTest {
 protected:
  static constexpr const char* kFiles[] = {"\xC3\xA9.dat", "Same.dat", "\xE2\x82\xAC.dat"};  // e acute, euro

  void SetUp() override {
    FileBrowserTest::SetUp();
    for (const char* name : kFiles) MakeFile(std::string("c/names/") + name);
    MakeFile("c/names/caf\xC3\xA9/in.dat");
    GoTo("c/names");
  }
};

TEST_F(WindowsNamesTest, NamesShowAsTheirGlyphs) {
  BrowseUntilInputEnds();
  EXPECT_EQ(Rows(kFileColumn), (std::vector<std::string>{"same.dat", "\x82.dat", "\xB1.dat"}));
  EXPECT_EQ(Rows(kDirectoryColumn), (std::vector<std::string>{".", "..", "CAF\x82"}));
}

TEST_F(WindowsNamesTest, EachRowOpensItsOwnFileByItsRealName) { ExpectEachRowPicksItsFile("c/names", kFiles); }

TEST_F(WindowsNamesTest, AListedFolderIsEnteredAndTheNameLineShowsItByItsGlyphs) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // CAF\x82
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/names/caf\xC3\xA9"));
  EXPECT_EQ(NameLine(), InNameLine(PcPath("c/names") + "\\caf\x82\\"));
}

// The typed name reaches the system as UTF-16, not in the ANSI code page.
TEST_F(WindowsNamesTest, ATypedFolderIsEnteredWhateverItsName) {
  console.Type("caf");
  TypeCharacter(0x82);  // e acute
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/names/caf\xC3\xA9"));
  EXPECT_EQ(Rows(kFileColumn), std::vector<std::string>{"in.dat"});
  EXPECT_EQ(NameLine(), "");
}

TEST_F(WindowsNamesTest, ATypedPathOnALetterOfNoDriveGivesAPathThatOpensNothing) {
  console.Type(std::string{DriveLetterOf(MissingDrive())} + ":\\x.dat");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), "");
}

}  // namespace
