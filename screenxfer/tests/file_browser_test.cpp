#include "file_browser.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/allocation.h"
#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "drive_fixture.h"
#include "drives.h"
#include "generated_names.h"

namespace {

constexpr const char* kPrompt = "Source File Name:";
constexpr int kDirectoryColumn = 15;  // where the names of the rows start
constexpr int kFileColumn = 32;
constexpr int kFirstListRow = 9;
constexpr std::uint8_t kRedOnGrey = 0x74;
constexpr std::uint8_t kBlackOnGrey = 0x70;
constexpr std::uint8_t kYellowOnCyan = 0x3E;
constexpr std::uint8_t kGreyOnCyan = 0x38;
constexpr std::uint8_t kSelected = 0x0D;  // light magenta on black

// Pictures shown later than this come from the screen saver, which starts when the script is
// used up and the dialog idles.
constexpr std::int64_t kDialogTimeMs = 60'000;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class FileBrowserTest : public DriveFixture {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < canvas.size(); i += 2) {
      canvas[i] = static_cast<std::uint8_t>('a' + i / 2 % 26);
      canvas[i + 1] = static_cast<std::uint8_t>(i / 2 % 128);
    }
    FreshConsole();
  }

  // A click whose release the dialog sees before the steps that follow, which come later than
  // the pause in which the dialog looks at the buttons (keys are read before buttons).
  void Click(int column, int row) { console.Click(column, row).Wait(150); }
  void Press(PcKey pcKey, Modifiers modifiers = {}) { console.Key(*WordForKey(pcKey, modifiers)); }
  void PressCtrl(char letter) {
    console.Key(*WordForCharacter(static_cast<std::uint8_t>(letter), {false, true, false}));
  }

  std::optional<std::string> Browse() {
    std::optional<std::string> result = BrowseFiles(canvas, kPrompt);
    FreshConsole();
    return result;
  }
  // Runs the dialog until the script is used up; `picture` is then the dialog's last one.
  void BrowseUntilInputEnds() {
    EXPECT_THROW(BrowseFiles(canvas, kPrompt), HeadlessInputExhausted);
    FreshConsole();
  }

  std::vector<std::string> Rows(int column) const {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) {
      std::string text = Trimmed(Text(column, kFirstListRow + i, 13));
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }
  // The row (0 to 9) shown selected, or -1.
  int SelectedRow(int column) const {
    for (int i = 0; i < 10; ++i) {
      if (Attribute(column, kFirstListRow + i) == kSelected) return i;
    }
    return -1;
  }
  std::string NameLine() const { return Trimmed(Text(15, 6, 52)); }

  std::uint8_t Character(int column, int row) const { return picture.cells[CellOffset(column, row)]; }
  std::uint8_t Attribute(int column, int row) const { return picture.cells[CellOffset(column, row) + 1]; }
  std::string Text(int column, int row, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) {
      const char c = static_cast<char>(Character(column + i, row));
      text += c == '\0' ? ' ' : c;
    }
    return text;
  }

  ScreenBuffer canvas{};
  ScreenModel picture;              // the dialog's last picture
  ScreenModel screenAfterLastRun;   // the screen as the last dialog left it
  std::function<void()> onPicture;  // called with each new picture
  HeadlessBackend console;

 private:
  // Every run of the dialog gets a console of its own, whose script starts with the run.
  void FreshConsole() {
    if (installed_) screenAfterLastRun = console.Screen();
    installed_.reset();
    console = HeadlessBackend();
    installed_.emplace(console);
    InitMouse();
    ShowMouse();
    WriteScreenRect(1, 1, kScreenColumns, kScreenRows, canvas);
    console.OnPresent([this](const ScreenModel& screen) {
      if (console.NowMs() > kDialogTimeMs) return;
      picture = screen;
      if (onPicture) onPicture();
    });
  }

  std::optional<ScopedBackend> installed_;
};

// C:\games with subdirectories, files, hidden ones of both, links and a pipe.
class GamesDirectoryTest : public FileBrowserTest {
 protected:
  void SetUp() override {
    FileBrowserTest::SetUp();
    MakeDirectory("c/games/levels");
    MakeDirectory("c/games/Maps");
    MakeDirectory("c/games/.hidden");
    MakeFile("c/games/Worlds.DAT");
    MakeFile("c/games/.config");
    MakeFile("c/games/b.dat");
    MakeFile("c/games/levels/one.dat");
    MakeFile("g/Levels/Two.Dat");
    MakeDirectory("h");
    std::filesystem::create_symlink("b.dat", At("c/games/link.dat"));
    std::filesystem::create_symlink("levels", At("c/games/dirlink"));
    mkfifo(At("c/games/pipe").c_str(), 0600);
    UseDrives("C=c;G=g;H=h");
    GoTo("c/games");
  }
};

TEST_F(GamesDirectoryTest, StartsWithBothListsAndAnEmptyNameLine) {
  BrowseUntilInputEnds();
  EXPECT_EQ(Rows(kDirectoryColumn), (std::vector<std::string>{".", "..", "DIRLINK", "LEVELS", "MAPS"}));
  EXPECT_EQ(Rows(kFileColumn), (std::vector<std::string>{".config", "b.dat", "link.dat", "worlds.dat"}));
  EXPECT_EQ(SelectedRow(kDirectoryColumn), 0);
  EXPECT_EQ(SelectedRow(kFileColumn), 0);
  EXPECT_EQ(Text(14, 5, 17), kPrompt);
  EXPECT_EQ(Attribute(14, 5), kRedOnGrey);
  EXPECT_EQ(Attribute(14, 8), kBlackOnGrey);
  EXPECT_EQ(NameLine(), "");
  EXPECT_EQ(Attribute(15, 6), kYellowOnCyan);
  EXPECT_EQ(picture.cursorColumn, 15);
  EXPECT_EQ(picture.cursorRow, 6);
  EXPECT_EQ(picture.cursorShape, CursorShape::Normal);
  EXPECT_EQ(Character(12, 4), 201);  // the main window's frame
  EXPECT_EQ(Text(55, 10, 2), "OK");
  EXPECT_EQ(Text(53, 15, 6), "CANCEL");
}

TEST_F(GamesDirectoryTest, TabMovesTheFocusAndShowsTheDirectoryInTheNameLine) {
  Press(PcKey::kTab);
  BrowseUntilInputEnds();
  EXPECT_EQ(Attribute(14, 8), kRedOnGrey);
  EXPECT_EQ(Attribute(14, 5), kBlackOnGrey);
  EXPECT_EQ(NameLine(), "C:\\games\\");
  EXPECT_EQ(picture.cursorShape, CursorShape::Hidden);
  EXPECT_EQ(picture.cursorColumn, 15 + 9);

  const std::pair<int, std::pair<int, int>> labels[] = {{2, {31, 8}}, {3, {14, 20}}, {4, {14, 5}}};
  for (const auto& [tabs, cell] : labels) {
    for (int i = 0; i < tabs; ++i) Press(PcKey::kTab);
    BrowseUntilInputEnds();
    EXPECT_EQ(Attribute(cell.first, cell.second), kRedOnGrey) << tabs << " tabs";
  }
  Press(PcKey::kTab, {true, false, false});  // Shift+Tab from the name line: the drive row
  BrowseUntilInputEnds();
  EXPECT_EQ(Attribute(14, 20), kRedOnGrey);
}

TEST_F(GamesDirectoryTest, EnteringTheParentReloadsAndKeepsTheTypedName) {
  console.Type("abc");
  Press(PcKey::kTab);
  Press(PcKey::kDown);
  Press(PcKey::kEnter);  // on ".."
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c"));
  EXPECT_EQ(Rows(kDirectoryColumn), (std::vector<std::string>{"GAMES"}));  // the root lists no "." or ".."
  EXPECT_EQ(SelectedRow(kDirectoryColumn), 0);
  EXPECT_EQ(NameLine(), "abc");
}

TEST_F(GamesDirectoryTest, AListedDirectoryIsEnteredByItsRealName) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // MAPS, really "Maps"
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games/Maps"));
  EXPECT_EQ(NameLine(), "C:\\games\\Maps\\");
}

TEST_F(GamesDirectoryTest, OkWithAnEmptyNameLineGivesTheFullPathWithTheRealName) {
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kEnd);
  Click(55, 10);  // OK
  EXPECT_EQ(Browse(), At("c/games/Worlds.DAT"));
  EXPECT_EQ(WorkingDirectory(), At("c/games"));
}

TEST_F(GamesDirectoryTest, EnterOnTheFileListAcceptsTheSelectedFileWhateverIsTyped) {
  console.Type("typed");
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kDown);
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/b.dat"));
}

TEST_F(GamesDirectoryTest, OkWithATypedNameGivesItInTheStartingDirectory) {
  console.Type("new.dat");
  Click(55, 10);
  EXPECT_EQ(Browse(), At("c/games/new.dat"));
}

TEST_F(GamesDirectoryTest, EnterOnTheNameLineGivesWhatWasTypedOrNothing) {
  console.Type("abc");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/abc"));
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), std::nullopt);
}

TEST_F(GamesDirectoryTest, OnlyCharacterCodesAreTypedIntoTheNameLine) {
  Press(PcKey::kInsert);
  Press(PcKey::kF1);
  PressCtrl('a');  // 465, no character
  console.Type("xy");
  Press(PcKey::kBackspace);
  console.Type("z");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/xz"));

  console.Type("gone");
  Press(PcKey::kBackspace, {false, true, false});  // Ctrl+Backspace empties the line
  console.Type("q");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/q"));
}

// A paste goes into the name line and nowhere else; nothing in it is a key.
TEST_F(GamesDirectoryTest, APasteIsTypedIntoTheNameLineOnly) {
  console.Paste("worlds.dat");
  Press(PcKey::kTab);  // the directories: a paste there does nothing
  console.Paste("x");
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kTab);  // back to the name line
  console.Paste(" 2");
  BrowseUntilInputEnds();
  EXPECT_EQ(NameLine(), "worlds.dat 2");
  EXPECT_EQ(Attribute(14, 5), kRedOnGrey) << "the name line has the focus";
}

TEST_F(GamesDirectoryTest, TheNameLineHoldsAtMostTwoHundredCharacters) {
  console.Type(std::string(205, 'n'));
  BrowseUntilInputEnds();
  EXPECT_EQ(NameLine(), std::string(3, '\x1b') + std::string(49, 'n'));
  EXPECT_EQ(picture.cursorColumn, 15 + 52);

  console.Type(std::string(205, 'n'));
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/" + std::string(200, 'n')));
}

TEST_F(GamesDirectoryTest, ClickingADirectoryRowEntersItAndAFileRowSelectsIt) {
  Click(kFileColumn, kFirstListRow + 2);
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 2);
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);

  Click(kDirectoryColumn + 3, kFirstListRow + 3);  // LEVELS
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games/levels"));
  EXPECT_EQ(Rows(kFileColumn), (std::vector<std::string>{"one.dat"}));
  EXPECT_EQ(Attribute(14, 8), kRedOnGrey);

  Click(kFileColumn, kFirstListRow + 5);  // below the last name: only the focus moves
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 0);
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);
}

TEST_F(GamesDirectoryTest, EscAtAnyFocusRestoresTheCanvasAndTheStartingDirectory) {
  const ScreenBuffer before = canvas;
  for (int tabs = 0; tabs < 4; ++tabs) {
    Press(PcKey::kTab);
    Press(PcKey::kDown);
    Press(PcKey::kEnter);  // into ".." on the first pass
    for (int i = 1; i < tabs; ++i) Press(PcKey::kTab);
    Press(PcKey::kEsc);
    EXPECT_EQ(Browse(), std::nullopt) << tabs;
    EXPECT_EQ(canvas, before);
    EXPECT_EQ(screenAfterLastRun.cells, before);
    EXPECT_EQ(WorkingDirectory(), At("c/games"));
    EXPECT_EQ(CurrentDrive(), 2);
    EXPECT_EQ(screenAfterLastRun.cursorShape, CursorShape::Hidden);
  }
  Click(55, 15);  // CANCEL
  EXPECT_EQ(Browse(), std::nullopt);
}

TEST_F(GamesDirectoryTest, LettersOfDrivesThatCannotBeMadeCurrentAreGrey) {
  MakeDirectory("locked");
  UseDrives("C=c;G=g;H=h;L=locked;M=missing");
  chmod(At("locked").c_str(), 0);
  BrowseUntilInputEnds();
  for (int drive = 0; drive < 26; ++drive) {
    const char letter = static_cast<char>('A' + drive);
    const bool usable = letter == 'G' || letter == 'H' || (letter == 'L' && geteuid() == 0);
    const std::uint8_t expected = letter == 'C' ? kSelected : usable ? kYellowOnCyan : kGreyOnCyan;
    EXPECT_EQ(Character(15 + 2 * drive, 21), letter);
    EXPECT_EQ(Attribute(15 + 2 * drive, 21), expected) << letter;
  }

  Click(15 + 2 * ('M' - 'A'), 21);  // a grey letter: nothing changes
  Press(PcKey::kRight);
  Press(PcKey::kEnter);  // D: is not there either
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games"));
  EXPECT_EQ(Attribute(15 + 2 * 3, 21), kSelected);
  EXPECT_EQ(Attribute(14, 20), kRedOnGrey);
  chmod(At("locked").c_str(), 0700);
}

TEST_F(GamesDirectoryTest, AFileConfirmedOnAnotherDriveKeepsThatDrivesLetter) {
  Click(15 + 2 * ('G' - 'A'), 21);
  Press(PcKey::kTab);  // from the drive row to the name line
  Press(PcKey::kTab);
  Press(PcKey::kEnd);
  Press(PcKey::kEnter);  // into LEVELS, really "Levels"
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("g/Levels/Two.Dat"));
  EXPECT_EQ(WorkingDirectory(), At("c/games"));
  EXPECT_EQ(CurrentDrive(), 2);
  EXPECT_EQ(DosPathOf(6), "G:\\Levels");  // the other drive keeps where the user left it
}

TEST_F(GamesDirectoryTest, ATypedLinuxPathIsThatPathOnWhicheverDriveItLies) {
  struct Case {
    std::string typed;
    std::string returned;
  };
  const Case cases[] = {
      {At("g/Levels/Two.Dat"), At("g/Levels/Two.Dat")},  // not below C:, where the browser stands
      {At("c/games/b.dat"), At("c/games/b.dat")},
      {At("elsewhere/x.dat"), ""},  // on no drive: a path that opens nothing
  };
  for (const Case& c : cases) {
    console.Type(c.typed);
    Press(PcKey::kEnter);
    EXPECT_EQ(Browse(), c.returned) << c.typed;
  }
  console.Type(At("g/Levels"));  // a folder is entered, on its own drive
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("g/Levels"));
  EXPECT_EQ(Rows(kFileColumn), std::vector<std::string>{"two.dat"});
}

class ManyNamesTest : public FileBrowserTest {
 protected:
  void SetUp() override {
    FileBrowserTest::SetUp();
    for (int i = 0; i < 25; ++i) {
      MakeDirectory("c/d" + std::string(1, static_cast<char>('a' + i)));
      MakeFile("c/f" + std::string(1, static_cast<char>('a' + i)));
    }
    UseDrives("C=c");
    GoTo("c");
  }
};

TEST_F(ManyNamesTest, PageDownAndEndMoveTheSelectionAndTheTop) {
  struct Case {
    std::vector<PcKey> keys;
    std::string topName;
    int selectedRow;
  };
  const Case cases[] = {
      {{PcKey::kPageDown}, "DA", 9},
      {{PcKey::kPageDown, PcKey::kPageDown}, "DJ", 9},
      {{PcKey::kEnd}, "DP", 9},
      {{PcKey::kEnd, PcKey::kPageDown, PcKey::kDown}, "DP", 9},
      {{PcKey::kEnd, PcKey::kUp}, "DP", 8},
      {{PcKey::kEnd, PcKey::kPageUp, PcKey::kPageUp, PcKey::kPageUp}, "DA", 0},
      {{PcKey::kPageDown, PcKey::kHome}, "DA", 0},
      {{PcKey::kUp}, "DA", 0},
  };
  for (const Case& c : cases) {
    Press(PcKey::kTab);
    for (PcKey k : c.keys) Press(k);
    BrowseUntilInputEnds();
    EXPECT_EQ(Rows(kDirectoryColumn).front(), c.topName) << c.topName << c.selectedRow;
    EXPECT_EQ(SelectedRow(kDirectoryColumn), c.selectedRow) << c.topName;
  }
}

TEST_F(ManyNamesTest, AHeldLineDownButtonMovesOneNamePerPass) {
  std::vector<int> selected;  // the file selection, as top name and row, in each picture
  onPicture = [&] {
    const std::string top = Trimmed(Text(kFileColumn, kFirstListRow, 13));
    selected.push_back((top[1] - 'a') + SelectedRow(kFileColumn));
  };
  console.MoveMouse(44, 16).Press().Wait(400).Release();
  BrowseUntilInputEnds();
  ASSERT_GE(selected.size(), 6u);
  // From the first picture after the press to the last: one step a pass, never more.
  const auto first = std::find_if(selected.begin(), selected.end(), [](int s) { return s > 0; });
  ASSERT_NE(first, selected.end());
  EXPECT_EQ(*first, 1);
  for (auto it = first; it + 1 != selected.end(); ++it) EXPECT_LE(*(it + 1) - *it, 1);
  EXPECT_GE(selected.back(), 6);
  EXPECT_EQ(selected.back(), *(selected.end() - 2));  // the release itself moved nothing
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);
}

TEST_F(ManyNamesTest, AHeldPageButtonMovesNineNames) {
  // The press is seen as it comes; the 50 ms pause then gives one look at the held button.
  console.MoveMouse(44, 17).Press().Wait(70).Release();
  BrowseUntilInputEnds();
  EXPECT_EQ(Trimmed(Text(kFileColumn, kFirstListRow, 13)), "fa");
  EXPECT_EQ(SelectedRow(kFileColumn), 9);
}

// Press and release within one poll, as a touchpad taps.
TEST_F(ManyNamesTest, AQuickTapOnTheLineDownButtonMovesOneName) {
  console.Wait(0).Click(45, 17).Wait(200).Click(45, 17);
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 2);
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);  // the click focuses the list, as before
}

TEST_F(ManyNamesTest, TheWheelMovesTheListUnderThePointerThreeNamesANotch) {
  console.MoveMouse(kFileColumn, kFirstListRow).Wheel(2).Wait(200);
  console.MoveMouse(kDirectoryColumn, kFirstListRow + 3).Wheel(4).Wait(200).Wheel(-1).Wait(200);
  console.MoveMouse(5, 5).Wheel(3);  // beside the lists: nothing moves
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 6);
  EXPECT_EQ(Trimmed(Text(kDirectoryColumn, kFirstListRow + SelectedRow(kDirectoryColumn), 13)), "DJ");
}

class SmallTreeTest : public FileBrowserTest {};

TEST_F(SmallTreeTest, AnEmptyRootListsNoDirectoriesAndEnterThereDoesNothing) {
  MakeFile("c/only.dat");
  UseDrives("C=c");
  GoTo("c");
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(Rows(kDirectoryColumn), std::vector<std::string>{});
  EXPECT_EQ(SelectedRow(kDirectoryColumn), 0);  // an empty list highlights its first row
  EXPECT_EQ(WorkingDirectory(), At("c"));
  EXPECT_EQ(NameLine(), "C:\\");
}

TEST_F(SmallTreeTest, AcceptingFromAnEmptyFileListDoesNothing) {
  MakeDirectory("c/sub");
  UseDrives("C=c");
  GoTo("c");
  Click(55, 10);  // OK with nothing typed and no file
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  Click(kFileColumn, kFirstListRow);
  BrowseUntilInputEnds();
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);
}

TEST_F(SmallTreeTest, ALongNameIsCutToItsRowAndLeavesTheScrollButtons) {
  MakeDirectory("c/averyveryverylongdirectory");
  MakeFile("c/thirteen1.dat");  // exactly fills its row
  MakeFile("c/fourteen12.dat");
  UseDrives("C=c");
  GoTo("c");
  BrowseUntilInputEnds();
  EXPECT_EQ(Text(kDirectoryColumn, kFirstListRow, 13), "AVERYVERYVER\x1a");
  EXPECT_EQ(Text(kFileColumn, kFirstListRow, 13), "fourteen12.d\x1a");
  EXPECT_EQ(Text(kFileColumn, kFirstListRow + 1, 13), "thirteen1.dat");
  for (int row : {9, 10, 17, 18}) {
    EXPECT_EQ(Attribute(28, row), 0x1B) << row;
    EXPECT_EQ(Attribute(45, row), 0x1B) << row;
  }
  EXPECT_EQ(Character(28, 9), 254);
  EXPECT_EQ(Character(45, 10), 24);
  EXPECT_EQ(Character(45, 17), 25);
}

TEST_F(SmallTreeTest, ADirectoryPathOverFiftyOneCharactersShowsItsEnd) {
  const std::string deep = "c/abcdefghij/klmnopqrst/uvwxyz0123/456789ABCD/EFGHIJKLMN";
  MakeDirectory(deep);
  UseDrives("C=c");
  GoTo(deep);
  Press(PcKey::kTab);
  BrowseUntilInputEnds();
  const std::string path = "C:\\abcdefghij\\klmnopqrst\\uvwxyz0123\\456789ABCD\\EFGHIJKLMN\\";
  ASSERT_GT(path.size(), 51u);
  EXPECT_EQ(NameLine(), "\x1b\x1b\x1b" + path.substr(path.size() - 49));
  EXPECT_EQ(picture.cursorColumn, 15 + 52);
}

TEST_F(SmallTreeTest, APathThatFitsFiftyOneCharactersIsShownWhole) {
  const std::string deep = "c/abcdefghij/klmnopqrst/uvwxyz0123/456789ABC";
  MakeDirectory(deep);
  UseDrives("C=c");
  GoTo(deep);
  Press(PcKey::kTab);
  BrowseUntilInputEnds();
  EXPECT_EQ(NameLine(), "C:\\abcdefghij\\klmnopqrst\\uvwxyz0123\\456789ABC\\");
}

TEST_F(SmallTreeTest, AFullPathLongerThanTheNameLineIsReturnedWhole) {
  std::string deep = "c";
  for (int i = 0; i < 5; ++i) deep += "/" + std::string(40, static_cast<char>('a' + i));
  MakeFile(deep + "/x.dat");
  UseDrives("C=c");
  GoTo(deep);
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  const std::optional<std::string> result = Browse();
  ASSERT_TRUE(result);
  EXPECT_GT(result->size(), 200u);
  EXPECT_EQ(result->substr(result->size() - 6), "/x.dat");
}

TEST_F(SmallTreeTest, NoRoomForTheNameLineIsFatal) {
  UseDrives("C=c");
  MakeDirectory("c");
  GoTo("c");
  EXPECT_EXIT(
      {
        ArmAllocationFailure(AllocationSite("BrowseFiles", "inputString"));
        BrowseFiles(canvas, kPrompt);
      },
      ::testing::ExitedWithCode(1), "");
}

// Names as Linux has them: bytes, mostly UTF-8.
class RealNamesTest : public FileBrowserTest {
 protected:
  static constexpr const char* kFiles[] = {"\xC3\xA9.dat", "\xE9t\xE9.dat", "a\\b.dat", "Same.dat", "same.dat"};

  void SetUp() override {
    FileBrowserTest::SetUp();
    for (const char* name : kFiles) MakeFile(std::string("c/names/") + name);
    MakeFile("c/names/x\\y/in.dat");
    MakeFile("c/names/fb/a.dat");
    MakeDirectory("c/names/caf\xC3\xA9");
    UseDrives("C=c");
    GoTo("c/names");
  }

  // The file on that row of the file list, accepted with Enter.
  std::optional<std::string> PickFile(int row) {
    Press(PcKey::kTab);
    Press(PcKey::kTab);
    for (int i = 0; i < row; ++i) Press(PcKey::kDown);
    Press(PcKey::kEnter);
    return Browse();
  }
  void TypeCharacter(std::uint8_t character) { console.Key(*WordForCharacter(character)); }
};

TEST_F(RealNamesTest, NamesShowAsTheirGlyphsAndNamesThatShowAlikeStayApart) {
  BrowseUntilInputEnds();
  const std::string unknown(1, '\xB1');
  EXPECT_EQ(Rows(kFileColumn), (std::vector<std::string>{"a\\b.dat", "same.dat", "same.dat", "\x82.dat",
                                                         unknown + "t" + unknown + ".dat"}));
  EXPECT_EQ(Rows(kDirectoryColumn), (std::vector<std::string>{".", "..", "CAF\x82", "FB", "X\\Y"}));
}

TEST_F(RealNamesTest, TheNameLineShowsTheFolderByItsGlyphs) {
  Press(PcKey::kTab);
  Press(PcKey::kDown);
  Press(PcKey::kDown);
  Press(PcKey::kEnter);  // CAF\x82
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/names/caf\xC3\xA9"));
  EXPECT_EQ(NameLine(), "C:\\names\\caf\x82\\");
}

TEST_F(RealNamesTest, EachRowOpensItsOwnFileByItsRealBytes) {
  std::set<std::string> picked;
  for (int row = 0; row < 5; ++row) {
    const std::optional<std::string> path = PickFile(row);
    ASSERT_TRUE(path) << row;
    EXPECT_TRUE(std::filesystem::is_regular_file(*path)) << *path;
    picked.insert(*path);
  }
  std::set<std::string> expected;
  for (const char* name : kFiles) expected.insert(At(std::string("c/names/") + name));
  EXPECT_EQ(picked, expected);
}

TEST_F(RealNamesTest, AFolderWithABackslashIsEnteredAndItsFilesPickedByTheirRealPath) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // X\Y
  Press(PcKey::kEnter);
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/names/x\\y/in.dat"));
}

TEST_F(RealNamesTest, ATypedNameBecomesUtf8BeforeItIsAPath) {
  TypeCharacter(0x82);  // e acute
  console.Type("2.dat");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/names/\xC3\xA9"
                         "2.dat"));
}

TEST_F(RealNamesTest, ATypedFolderIsEnteredAndTheNameLineEmptied) {
  console.Type("fb");
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/names/fb"));
  EXPECT_EQ(Rows(kFileColumn), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(NameLine(), "");

  GoTo("c/names");
  console.Type("fb");
  Press(PcKey::kEnter);
  console.Type("a.dat");  // a typed name is still seen from the starting folder
  Click(55, 10);          // OK
  EXPECT_EQ(Browse(), At("c/names/a.dat"));
}

TEST_F(RealNamesTest, ATypedPathOnALetterThatStandsForNoPlaceGivesAPathThatOpensNothing) {
  console.Type("E:\\x.dat");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), "");
  EXPECT_FALSE(std::filesystem::exists(At("c/names/E:\\x.dat")));
}

// A folder that can be entered but not read. Root reads every folder whatever its mode, so the
// dialog runs as nobody in a child process, which reports what the list showed.
class UnreadableFolderTest : public FileBrowserTest {};

TEST_F(UnreadableFolderTest, OffersTheWayBackBelowTheDrivesRoot) {
  MakeFile("c/sealed/inside.dat");
  MakeDirectory("c/sealed/deeper");
  UseDrives("C=c");
  for (const std::string& folder : {std::string(""), std::string("c")}) chmod(At(folder).c_str(), 0755);
  chmod(At("c/sealed").c_str(), 0111);
  GoTo("c/sealed");

  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    if (opendir(".") != nullptr) _exit(4);  // the folder must really be unreadable here
    Press(PcKey::kTab);
    BrowseUntilInputEnds();
    std::string rows;
    for (const std::string& row : Rows(kDirectoryColumn)) rows += row + ";";
    rows += "|";
    for (const std::string& row : Rows(kFileColumn)) rows += row + ";";
    Press(PcKey::kTab);
    Press(PcKey::kDown);
    Press(PcKey::kEnter);  // ".."
    BrowseUntilInputEnds();
    rows += "|" + WorkingDirectory();
    const bool written = write(report[1], rows.data(), rows.size()) == static_cast<ssize_t>(rows.size());
    _exit(written ? 0 : 5);
  }
  close(report[1]);
  std::string rows;
  char buffer[512];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
    rows.append(buffer, static_cast<std::size_t>(got));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  chmod(At("c/sealed").c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(rows, ".;..;||" + At("c"));
}

// A folder of a few thousand names, many of which show alike: whatever the moves, the file list
// shows the rows a full sort of the names gives, and Enter picks the file shown.
class GeneratedFolderTest : public FileBrowserTest {
 protected:
  enum class Move { kDown, kUp, kPageDown, kPageUp, kEnd, kHome, kHeldPageDownButton };
  struct View {
    std::vector<std::string> rows;
    int selectedRow;
    bool operator==(const View&) const = default;
  };

  void SetUp() override {
    FileBrowserTest::SetUp();
    const std::vector<std::string> names = GeneratedNames(3000);
    for (const std::string& name : names) MakeFile("c/many/" + name);
    sorted = FullySorted(names, LetterCase::kLower);
    UseDrives("C=c");
    GoTo("c/many");
  }

  void Script(Move move) {
    static const std::map<Move, PcKey> kKeys = {{Move::kDown, PcKey::kDown},         {Move::kUp, PcKey::kUp},
                                                {Move::kPageDown, PcKey::kPageDown}, {Move::kPageUp, PcKey::kPageUp},
                                                {Move::kEnd, PcKey::kEnd},           {Move::kHome, PcKey::kHome}};
    if (move == Move::kHeldPageDownButton) {
      // Held reports come 50 ms apart from the press on: held for less than two of them, the
      // button moves the list once, as one held report or as a tap.
      console.MoveMouse(44, 17).Press().Wait(80).Release().Wait(150);
    } else {
      Press(kKeys.at(move));
      console.Wait(60);  // one key a pass: keys typed faster wait in the keyboard buffer, which fills
    }
  }

  // What the list must show with that top name and selection.
  View Expected(int top, int selection) const {
    View view{{}, selection - top};
    for (int i = top; i < top + 10 && i < static_cast<int>(sorted.size()); ++i) {
      view.rows.push_back(ShownName(sorted[static_cast<std::size_t>(i)], LetterCase::kLower));
    }
    return view;
  }

  std::vector<std::string> sorted;
};

TEST_F(GeneratedFolderTest, EveryMoveShowsTheRowsOfTheFullySortedList) {
  std::vector<Move> moves(80, Move::kDown);  // on past the rows put in order for the first picture
  for (Move move : {Move::kPageDown, Move::kPageDown, Move::kHeldPageDownButton, Move::kEnd, Move::kPageUp,
                    Move::kPageUp, Move::kUp, Move::kHeldPageDownButton, Move::kHome, Move::kDown, Move::kPageDown,
                    Move::kHeldPageDownButton, Move::kEnd}) {
    moves.push_back(move);
  }
  const int count = static_cast<int>(sorted.size());
  std::vector<View> expected = {Expected(0, 0)};
  int top = 0;
  int selection = 0;
  for (Move move : moves) {
    switch (move) {
      case Move::kDown: ++selection; break;
      case Move::kUp: --selection; break;
      case Move::kPageDown:
      case Move::kHeldPageDownButton: selection += 9; break;
      case Move::kPageUp: selection -= 9; break;
      case Move::kEnd: selection = count - 1; break;
      case Move::kHome: selection = 0; break;
    }
    selection = std::clamp(selection, 0, count - 1);
    top = std::clamp(top, selection - 9, selection);
    if (!(Expected(top, selection) == expected.back())) expected.push_back(Expected(top, selection));
  }

  std::vector<View> shown;
  onPicture = [&] {
    const View view{Rows(kFileColumn), SelectedRow(kFileColumn)};
    if (shown.empty() || !(view == shown.back())) shown.push_back(view);
  };
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  for (Move move : moves) Script(move);
  Press(PcKey::kEnter);
  const std::optional<std::string> chosen = Browse();
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].rows, expected[i].rows) << "picture " << i;
    EXPECT_EQ(shown[i].selectedRow, expected[i].selectedRow) << "picture " << i;
  }
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, At("c/many/" + sorted.back()));
}

}  // namespace
