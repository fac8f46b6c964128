// The file browser on names as Windows keeps them: UTF-16, one name whatever the case of its
// letters, on the system's own drives.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drive_table.h"
#include "file_browser_fixture.h"
#include "util/utf8_path.h"

namespace {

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

TEST_F(WindowsNamesTest, EachRowOpensItsOwnFileByItsRealName) {
  std::set<std::string> picked;
  for (int row = 0; row < 3; ++row) {
    const std::optional<std::string> path = PickFile(row);
    ASSERT_TRUE(path) << row;
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOfUtf8(*path))) << *path;
    picked.insert(*path);
  }
  std::set<std::string> expected;
  for (const char* name : kFiles) expected.insert(At(std::string("c/names/") + name));
  EXPECT_EQ(picked, expected);
}

TEST_F(WindowsNamesTest, AListedFolderIsEnteredAndTheNameLineShowsItByItsGlyphs) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // CAF\x82
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/names/caf\xC3\xA9"));
  EXPECT_EQ(NameLine(), InNameLine(PcPath("c/names") + "\\caf\x82\\"));
}

TEST_F(WindowsNamesTest, ATypedNameBecomesUtf8BeforeItIsAPath) {
  TypeCharacter(0x82);  // e acute
  console.Type("2.dat");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/names/\xC3\xA9"
                         "2.dat"));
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
  const DWORD present = GetLogicalDrives();
  int missing = kDriveCount - 1;
  while ((present & (DWORD{1} << missing)) != 0) --missing;
  console.Type(std::string{DriveLetterOf(missing)} + ":\\x.dat");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), "");
}

}  // namespace
