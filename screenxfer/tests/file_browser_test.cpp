// The file browser's dialog, in folders of a tree on any system.
#include "file_browser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/allocation.h"
#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "drives.h"
#include "file_browser_fixture.h"

namespace {

TEST_F(GamesDirectoryTest, StartsWithBothListsAndAnEmptyNameLine) {
  BrowseUntilInputEnds();
  // Folders are listed in upper case and files in lower, whatever their real spelling: the row
  // worlds.dat is the file "Worlds.DAT".
  EXPECT_EQ(Rows(kDirectoryColumn), (std::vector<std::string>{".", "..", "DIRLINK", "LEVELS", "MAPS"}));
  EXPECT_EQ(Rows(kFileColumn), (std::vector<std::string>{".config", "b.dat", "link.dat", "worlds.dat"}));
  EXPECT_EQ(SelectedRow(kDirectoryColumn), 0);
  EXPECT_EQ(SelectedRow(kFileColumn), 0);
  EXPECT_EQ(Text(14, 5, 17), kPrompt);
  // A red label marks the part that has the focus, and the other labels are black; the tests below
  // find the focus this way.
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
  EXPECT_EQ(NameLine(), NameLineIn("c/games"));  // "C:\games\" where C: is the tree's folder c
  EXPECT_EQ(picture.cursorShape, CursorShape::Hidden);
  // Though hidden, the cursor still stands just after the path, counted from the line's first
  // column, 15.
  EXPECT_EQ(picture.cursorColumn, 15 + static_cast<int>(NameLineIn("c/games").size()));

  // Each run starts again with the focus on the name line, so the counts are not added up: two
  // tabs reach the files, three the drive row, and four come round to the name line.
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
  // Where C: is folder c itself, the folder is a root and lists no dot entries; elsewhere
  // RowsOfFolderC puts them in front.
  EXPECT_EQ(Rows(kDirectoryColumn), RowsOfFolderC({"GAMES"}));
  // Enter was pressed on row 1, so the 0 shows that the reload starts the selection afresh.
  EXPECT_EQ(SelectedRow(kDirectoryColumn), 0);
  EXPECT_EQ(NameLine(), "abc");
}

TEST_F(GamesDirectoryTest, AListedDirectoryIsEnteredByItsRealName) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // MAPS, really "Maps"
  Press(PcKey::kEnter);
  BrowseUntilInputEnds();
  EXPECT_EQ(WorkingDirectory(), At("c/games/Maps"));
  EXPECT_EQ(NameLine(), NameLineIn("c/games/Maps"));
}

TEST_F(GamesDirectoryTest, OkWithAnEmptyNameLineGivesTheFullPathWithTheRealName) {
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kEnd);
  // With nothing typed, OK takes the file list's selection, which End has put on the last row.
  Click(55, 10);  // OK
  EXPECT_EQ(Browse(), At("c/games/Worlds.DAT"));
  EXPECT_EQ(WorkingDirectory(), At("c/games"));
}

// Enter here passes over the typed text, while OK would prefer it. One Down from row 0 selects
// b.dat.
TEST_F(GamesDirectoryTest, EnterOnTheFileListAcceptsTheSelectedFileWhateverIsTyped) {
  console.Type("typed");
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kDown);
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/b.dat"));
}

TEST_F(GamesDirectoryTest, OkWithATypedNameGivesItInTheStartingDirectory) {
  // No such file is in the tree: a typed name need not exist to be returned.
  console.Type("new.dat");
  Click(55, 10);
  EXPECT_EQ(Browse(), At("c/games/new.dat"));
}

TEST_F(GamesDirectoryTest, EnterOnTheNameLineGivesWhatWasTypedOrNothing) {
  console.Type("abc");
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/abc"));
  // The second run begins with an empty line, and Enter there gives no path at all, the same
  // result as Esc, not an empty string.
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), std::nullopt);
}

TEST_F(GamesDirectoryTest, OnlyCharacterCodesAreTypedIntoTheNameLine) {
  Press(PcKey::kInsert);
  Press(PcKey::kF1);
  PressCtrl('a');  // 465, no character
  console.Type("xy");
  // Insert, F1 and Ctrl+A have left nothing in the line, so it holds "xy"; Backspace takes the y,
  // and the z makes "xz".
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
  // The typed text outlives the trip round the other parts, and a paste adds to its end:
  // "worlds.dat" and " 2", without the "x" pasted over the directories.
  console.Paste(" 2");
  BrowseUntilInputEnds();
  EXPECT_EQ(NameLine(), "worlds.dat 2");
  EXPECT_EQ(Attribute(14, 5), kRedOnGrey) << "the name line has the focus";
}

TEST_F(GamesDirectoryTest, TheNameLineHoldsAtMostTwoHundredCharacters) {
  console.Type(std::string(205, 'n'));
  BrowseUntilInputEnds();
  // Text too long for the line is shown by its last 49 characters behind three \x1b marks. That is
  // 52 columns, which puts the cursor at column 67.
  EXPECT_EQ(NameLine(), std::string(3, '\x1b') + std::string(49, 'n'));
  EXPECT_EQ(picture.cursorColumn, 15 + 52);

  // The picture shows only the end of the text, so its full length is checked through the returned
  // path; a new run has an empty line and needs the text typed again.
  console.Type(std::string(205, 'n'));
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/games/" + std::string(200, 'n')));
}

TEST_F(GamesDirectoryTest, ClickingADirectoryRowEntersItAndAFileRowSelectsIt) {
  Click(kFileColumn, kFirstListRow + 2);
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 2);
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);

  // A single click enters a folder, where on a file it only selects, and it need not hit the first
  // letter of the name.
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
    // Enter on ".." had moved to folder c before Esc, so this holds only if the dialog itself goes
    // back. The next pass relies on it to start from the same folder.
    EXPECT_EQ(WorkingDirectory(), At("c/games"));
    EXPECT_EQ(CurrentDrive(), TreeDrive());
    EXPECT_EQ(screenAfterLastRun.cursorShape, CursorShape::Hidden);
  }
  Click(55, 15);  // CANCEL
  EXPECT_EQ(Browse(), std::nullopt);
}

TEST_F(ManyNamesTest, AHeldLineDownButtonMovesOneNamePerPass) {
  std::vector<int> selected;  // the file selection, as top name and row, in each picture
  onPicture = [&] {
    const std::string top = Trimmed(Text(kFileColumn, kFirstListRow, 13));
    // The second letter of the top name counts as its place in the list, fa being 0. With fc on
    // top and row 9 selected, the sum is 2 + 9 = 11.
    selected.push_back((top[1] - 'a') + SelectedRow(kFileColumn));
  };
  console.MoveMouse(44, 16).Press().Wait(400).Release();
  BrowseUntilInputEnds();
  // The checks below step back two from the end and dereference what find_if returns, so a short
  // or unmoved list must stop the test here.
  ASSERT_GE(selected.size(), 6u);
  // From the first picture after the press to the last: one step a pass, never more.
  const auto first = std::find_if(selected.begin(), selected.end(), [](int s) { return s > 0; });
  ASSERT_NE(first, selected.end());
  EXPECT_EQ(*first, 1);
  for (auto it = first; it + 1 != selected.end(); ++it) EXPECT_LE(*(it + 1) - *it, 1);
  // With a look at the held button every 50 ms, 400 ms has room for about eight steps; asking for
  // six leaves slack for timing.
  EXPECT_GE(selected.back(), 6);
  EXPECT_EQ(selected.back(), *(selected.end() - 2));  // the release itself moved nothing
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);
}

TEST_F(ManyNamesTest, AHeldPageButtonMovesNineNames) {
  // The press is seen as it comes; the 50 ms pause then gives one look at the held button.
  console.MoveMouse(44, 17).Press().Wait(70).Release();
  BrowseUntilInputEnds();
  EXPECT_EQ(Trimmed(Text(kFileColumn, kFirstListRow, 13)), "fa");
  // The list shows ten rows, so nine names on from row 0 is the last of them, and the top name
  // stays.
  EXPECT_EQ(SelectedRow(kFileColumn), 9);
}

// Press and release within one poll, as a touchpad taps.
TEST_F(ManyNamesTest, AQuickTapOnTheLineDownButtonMovesOneName) {
  console.Wait(0).Click(45, 17).Wait(200).Click(45, 17);
  BrowseUntilInputEnds();
  // Two taps, two names: neither is missed between polls, nor taken for a held button that goes on
  // moving the list.
  EXPECT_EQ(SelectedRow(kFileColumn), 2);
  EXPECT_EQ(Attribute(31, 8), kRedOnGrey);  // the click focuses the list, as before
}

TEST_F(SmallTreeTest, AcceptingFromAnEmptyFileListDoesNothing) {
  MakeDirectory("c/sub");
  UseTreeDrives("C=c");
  GoTo("c");
  // Three ways to accept follow, with no file to accept: OK, Enter on the file list, and a click
  // on its first row. None may end the dialog, whose file list still has the focus in the last
  // picture.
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
  UseTreeDrives("C=c");
  GoTo("c");
  BrowseUntilInputEnds();
  EXPECT_EQ(Rows(kDirectoryColumn), RowsOfFolderC({"AVERYVERYVER\x1a"}));
  // A row is 13 columns wide. This name has 14 characters, so it keeps the first 12 and ends in
  // the mark \x1a; the next has exactly 13 and stands whole.
  EXPECT_EQ(Text(kFileColumn, kFirstListRow, 13), "fourteen12.d\x1a");
  EXPECT_EQ(Text(kFileColumn, kFirstListRow + 1, 13), "thirteen1.dat");
  // The scroll buttons stand in the columns right of the lists, where a name drawn past its row
  // would overwrite them.
  for (int row : {9, 10, 17, 18}) {
    EXPECT_EQ(Attribute(28, row), 0x1B) << row;
    EXPECT_EQ(Attribute(45, row), 0x1B) << row;
  }
  EXPECT_EQ(Character(28, 9), 254);
  EXPECT_EQ(Character(45, 10), 24);
  EXPECT_EQ(Character(45, 17), 25);
}

TEST_F(SmallTreeTest, AFullPathLongerThanTheNameLineIsReturnedWhole) {
  std::string deep = "c";
  // Five folders of 40 letters, each with its slash, make 205 characters. That is already more
  // than the 200 the name line holds, so a path passed through that line would come back cut.
  for (int i = 0; i < 5; ++i) deep += "/" + std::string(40, static_cast<char>('a' + i));
  MakeFile(deep + "/x.dat");
  UseTreeDrives("C=c");
  GoTo(deep);
  Press(PcKey::kTab);
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  const std::optional<std::string> result = Browse();
  ASSERT_TRUE(result);
  EXPECT_GT(result->size(), 200u);
  EXPECT_EQ(*result, At(deep + "/x.dat"));
}

TEST_F(SmallTreeTest, ATypedNameBecomesUtf8BeforeItIsAPath) {
  MakeDirectory("c/names");
  UseTreeDrives("C=c");
  GoTo("c/names");
  // The typed letter is the single byte 0x82, and the returned path holds it as the two UTF-8
  // bytes C3 A9.
  TypeCharacter(0x82);  // e acute
  console.Type("2.dat");
  Press(PcKey::kEnter);
  // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
  // the 2 would join \xA9.
  EXPECT_EQ(Browse(), At("c/names/\xC3\xA9"
                         "2.dat"));
}

TEST_F(SmallTreeTest, NoRoomForTheNameLineIsFatal) {
  UseTreeDrives("C=c");
  MakeDirectory("c");
  GoTo("c");
  // The block runs in a child process, so neither the armed failure nor the exit reaches the other
  // tests. If BrowseFiles returned instead of exiting with status 1, the test would fail.
  EXPECT_EXIT(
      {
        ArmAllocationFailure(AllocationSite("BrowseFiles", "inputString"));
        BrowseFiles(canvas, kPrompt);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
