// The file browser where POSIX has what Windows has not: the drive table, which makes folders of
// the tree drives' roots and gives them other letters; names as bytes, in both cases side by side
// and with backslashes; folder permissions, and a child that runs the dialog as another user.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drives.h"
#include "file_browser_fixture.h"
#include "generated_names.h"

namespace {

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

TEST_F(ManyNamesTest, TheWheelMovesTheListUnderThePointerThreeNamesANotch) {
  console.MoveMouse(kFileColumn, kFirstListRow).Wheel(2).Wait(200);
  console.MoveMouse(kDirectoryColumn, kFirstListRow + 3).Wheel(4).Wait(200).Wheel(-1).Wait(200);
  console.MoveMouse(5, 5).Wheel(3);  // beside the lists: nothing moves
  BrowseUntilInputEnds();
  EXPECT_EQ(SelectedRow(kFileColumn), 6);
  EXPECT_EQ(Trimmed(Text(kDirectoryColumn, kFirstListRow + SelectedRow(kDirectoryColumn), 13)), "DJ");
}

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

TEST_F(RealNamesTest, EachRowOpensItsOwnFileByItsRealBytes) { ExpectEachRowPicksItsFile("c/names", kFiles); }

TEST_F(RealNamesTest, AFolderWithABackslashIsEnteredAndItsFilesPickedByTheirRealPath) {
  Press(PcKey::kTab);
  Press(PcKey::kEnd);  // X\Y
  Press(PcKey::kEnter);
  Press(PcKey::kTab);
  Press(PcKey::kEnter);
  EXPECT_EQ(Browse(), At("c/names/x\\y/in.dat"));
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
