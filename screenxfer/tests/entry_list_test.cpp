/*
 * Drives the entry list on a headless console. A test writes a file of screen records, queues
 * keys, mouse steps and waits as a script, and then opens the list. Choose runs it to its result,
 * which is an entry number from 1, 0 for append or -1 for cancel, while ShowAfterScript uses the
 * script up so that the final picture can be read cell by cell. A second list in the same test
 * gets its input through WaitFromNow, because a list takes no choice in its first 300 ms. Tables
 * of cases cover paging, choosing keys and early input; single tests cover drawing, the mouse and
 * files that cannot be opened.
 */
#include "entry_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/allocation.h"
#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "entry_list_fixture.h"
#include "files/record_journal.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"

namespace {

// Extended keys as BIOS keyboard words: the scan code fills the high byte, and the low byte is 0
// because these keys carry no character.
constexpr std::uint16_t kUp = 0x4800;
constexpr std::uint16_t kPageUp = 0x4900;
constexpr std::uint16_t kPageDown = 0x5100;
constexpr std::uint16_t kHome = 0x4700;
constexpr std::uint16_t kEnd = 0x4F00;

// value() throws for a character that has no keyboard word, so a wrong letter in a case ends its
// test instead of queueing some other key.
std::uint16_t Letter(char c, Modifiers modifiers = {}) {
  return WordForCharacter(static_cast<std::uint8_t>(c), modifiers).value();
}
std::uint16_t CtrlLetter(char c) { return Letter(c, {.ctrl = true}); }
std::uint16_t AltLetter(char c) { return Letter(c, {.alt = true}); }

TEST_F(EntryListTest, DrawsTheDialogWithItsNamesButtonsAndScrollBar) {
  WriteScreenFile(file, {MakeRecord("Castle Gate", 1), MakeRecord("Harbour", 2), MakeRecord("Cave", 3)});
  ShowAfterScript();
  // Body with a double frame inset one column, and its shadow.
  EXPECT_EQ(console.Character(22, 5), 201);
  // Cells count from 1. The frame runs from column 22, row 5 to column 57, row 18, and 201 and 188
  // are its upper left and lower right corners in the PC character set.
  EXPECT_EQ(console.Character(57, 18), 188);
  EXPECT_EQ(console.Attribute(21, 12), 0x70);
  EXPECT_EQ(console.Attribute(60, 19), 0x08);
  // The title, centred in columns 23-56, red on light grey.
  EXPECT_EQ(console.Text(28, 6, 24), "Select Destination Entry");
  // The high digit of an attribute is the background, the low one the text. The title's 24
  // characters leave 10 of the 34 columns free, 5 on each side, so it starts in column 23 + 5 =
  // 28.
  EXPECT_EQ(console.Attribute(28, 6), 0x74);
  // Scroll bar: page up, up, track with the thumb in row 10, down, page down.
  const std::vector<std::pair<int, std::uint8_t>> scrollBar = {{8, 254}, {9, 30}, {16, 31}, {17, 254}};
  // In the PC character set 254 is a small square, and 30 and 31 are the up and down triangles.
  // Rows 10 to 15 are left for the track, so the thumb has six rows to move over.
  for (const auto& [row, mark] : scrollBar) {
    EXPECT_EQ(console.Character(56, row), mark) << "row " << row;
    EXPECT_EQ(console.Attribute(56, row), kScrollButtonAttribute) << "row " << row;
  }
  EXPECT_EQ(ThumbRow(), 10);
  EXPECT_EQ(console.Attribute(56, 10), 0x70);
  // The bare track has the same attribute as the thumb, so the character is what tells them apart.
  EXPECT_EQ(console.Attribute(56, 13), 0x70);
  // Names from column 25; the first row highlighted; rows without entries blank.
  EXPECT_EQ(RowText(8), "Castle Gate");
  // A row spans columns 24 to 55. Its first cell stays empty before the name and holds 0, not a
  // space.
  EXPECT_EQ(console.Character(24, 8), 0);
  EXPECT_EQ(RowText(9), "Harbour");
  EXPECT_EQ(RowText(10), "Cave");
  EXPECT_EQ(HighlightedRow(), 8);
  EXPECT_EQ(console.Attribute(24, 9), kRowAttribute);
  EXPECT_EQ(RowText(11), "");
  EXPECT_EQ(console.Attribute(55, 17), kRowAttribute);
  // The three choices, single-framed and shadowed.
  EXPECT_EQ(console.Text(67, 7, 2), "OK");
  EXPECT_EQ(console.Text(65, 11, 6), "CANCEL");
  EXPECT_EQ(console.Text(65, 15, 6), "APPEND");
  EXPECT_EQ(console.Character(63, 6), 218);
  EXPECT_EQ(console.Attribute(67, 7), kChoiceAttribute);
  // Row 13 lies just under CANCEL, whose frame takes rows 10 to 12 around the text in row 11, so
  // this cell is that button's shadow.
  EXPECT_EQ(console.Attribute(75, 13), 0x08);
}

TEST_F(EntryListTest, WithoutAppendTheButtonIsNotDrawnAndItsKeysAndPlaceDoNothing) {
  UseEntries(3);
  // Every key that could append is queued, then a click where the button would be. If one of them
  // were taken as a choice, the list would end before the script does.
  Keys({Letter('a'), Letter('A'), CtrlLetter('A'), AltLetter('A')}).Click(67, 15);
  ShowAfterScript(false);
  EXPECT_EQ(console.Text(62, 14, 12), "            ");
  EXPECT_EQ(console.Attribute(67, 15), 0x00);  // the black background the canvas held
  console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
  EXPECT_EQ(Choose(false), 1);
}

// A number of Page down presses and the picture they must leave. Rows are screen rows: the ten
// list rows are 8 to 17, the thumb's are 10 to 15.
struct PageDownCase {
  int entries;
  int presses;
  int highlightedRow;
  const char* highlightedName;
  const char* firstRowName;
  int thumbRow;
};

// Google Test prints a parameter with this operator when a case fails; without it the message
// would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PageDownCase& c) { return out << c.presses << " x Page down"; }

class EntryListPageDownTest : public EntryListTest, public ::testing::WithParamInterface<PageDownCase> {};

TEST_P(EntryListPageDownTest, WalksTheRowsThenScrollsUntilTheLastEntryFillsTheLastRow) {
  UseEntries(GetParam().entries);
  for (int i = 0; i < GetParam().presses; ++i) console.Key(kPageDown);
  ShowAfterScript();
  EXPECT_EQ(HighlightedRow(), GetParam().highlightedRow);
  EXPECT_EQ(RowText(GetParam().highlightedRow), GetParam().highlightedName);
  EXPECT_EQ(RowText(kFirstRow), GetParam().firstRowName);
  EXPECT_EQ(ThumbRow(), GetParam().thumbRow);
}

// Page down first takes the highlight to the last row, then scrolls by ten, and stops with the
// last entry in the last row. With 25 entries the first row shows 1, 1, 11 and then 16, since the
// third press can scroll by only 5: 25 - 10 + 1 = 16. The thumb for entry 20 is in row 10 + 6 * 19
// / 25 = 14, rounded down.
INSTANTIATE_TEST_SUITE_P(TwentyFiveEntries, EntryListPageDownTest,
                         ::testing::Values(PageDownCase{25, 0, 8, "Entry 01", "Entry 01", 10},
                                           PageDownCase{25, 1, 17, "Entry 10", "Entry 01", 12},
                                           PageDownCase{25, 2, 17, "Entry 20", "Entry 11", 14},
                                           PageDownCase{25, 3, 17, "Entry 25", "Entry 16", 15},
                                           PageDownCase{25, 4, 17, "Entry 25", "Entry 16", 15}));
// The second page ends exactly on the last entry: a scroll by ten would leave the last row
// past the end, so the list stops with entry 19 in the last row.
INSTANTIATE_TEST_SUITE_P(NineteenEntries, EntryListPageDownTest,
                         ::testing::Values(PageDownCase{19, 1, 17, "Entry 10", "Entry 01", 12},
                                           PageDownCase{19, 2, 17, "Entry 19", "Entry 10", 15},
                                           PageDownCase{19, 3, 17, "Entry 19", "Entry 10", 15}));

struct ChoiceCase {
  const char* what;
  int entries;
  std::vector<std::uint16_t> keys;
  bool appendAllowed;
  std::int16_t result;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.what; }

class EntryListChoiceTest : public EntryListTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EntryListChoiceTest, ReturnsTheChosenEntry) {
  UseEntries(GetParam().entries);
  for (std::uint16_t word : GetParam().keys) console.Key(word);
  EXPECT_EQ(Choose(GetParam().appendAllowed), GetParam().result);
  // A key that chose too soon would leave the rest of the script unused, and the result might
  // still be right by chance. With nothing pending, the last key is the one that chose.
  EXPECT_EQ(console.PendingSteps(), 0u);
}

// Rows in the case names count from 0. With 25 entries, End puts entry 16 on top and highlights
// 25. Page up then goes to row 0, entry 16; a second one scrolls by ten to entry 6, and a third
// stops at 1. Page down, Down, Down gives 10, 11, 12, the last two by scrolling one row each.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryListChoiceTest,
    ::testing::Values(ChoiceCase{"Enter on the first", 3, {kEnter}, true, 1},
                      ChoiceCase{"o, O, Ctrl+O and Alt+O are OK", 3, {kDown, Letter('o')}, true, 2},
                      ChoiceCase{"O", 3, {Letter('O')}, true, 1}, ChoiceCase{"Ctrl+O", 3, {CtrlLetter('O')}, true, 1},
                      ChoiceCase{"Alt+O", 3, {AltLetter('O')}, true, 1},
                      ChoiceCase{"Down stops on the last of 3", 3, {kDown, kDown, kDown, kDown, kEnter}, true, 3},
                      ChoiceCase{"Page down from row 0 of 3 goes to row 2", 3, {kPageDown, kEnter}, true, 3},
                      ChoiceCase{"End of 3", 3, {kEnd, kEnter}, true, 3},
                      ChoiceCase{"Up on the first stays", 3, {kUp, kEnter}, true, 1},
                      ChoiceCase{"Page up goes to row 0 first", 25, {kDown, kDown, kPageUp, kEnter}, true, 1},
                      ChoiceCase{"Page up scrolls by ten from row 0", 25, {kEnd, kPageUp, kPageUp, kEnter}, true, 6},
                      ChoiceCase{"Page up stops at the top", 25, {kEnd, kPageUp, kPageUp, kPageUp, kEnter}, true, 1},
                      ChoiceCase{"Page down in a list of 19 entries stops on the last",
                                 19,
                                 {kPageDown, kPageDown, kPageDown, kEnter},
                                 true,
                                 19},
                      ChoiceCase{"Down scrolls one from row 9", 25, {kPageDown, kDown, kDown, kEnter}, true, 12},
                      ChoiceCase{"Down on entry 25 changes nothing", 25, {kEnd, kDown, kEnter}, true, 25},
                      ChoiceCase{"Up scrolls one from row 0", 25, {kEnd, kPageUp, kUp, kEnter}, true, 15},
                      ChoiceCase{"Home", 25, {kEnd, kHome, kEnter}, true, 1},
                      ChoiceCase{"a appends", 3, {kDown, Letter('a')}, true, 0},
                      ChoiceCase{"A", 3, {Letter('A')}, true, 0}, ChoiceCase{"Ctrl+A", 3, {CtrlLetter('A')}, true, 0},
                      ChoiceCase{"Alt+A", 3, {AltLetter('A')}, true, 0},
                      ChoiceCase{"Esc cancels", 3, {kDown, kEsc}, true, -1},
                      ChoiceCase{"c", 3, {Letter('c')}, true, -1}, ChoiceCase{"C", 3, {Letter('C')}, true, -1},
                      ChoiceCase{"Ctrl+C", 3, {CtrlLetter('C')}, true, -1},
                      ChoiceCase{"Alt+C", 3, {AltLetter('C')}, false, -1},
                      ChoiceCase{"other keys do nothing", 3, {Letter('x'), 0x3B00, 0x0F09, kEnter}, true, 1},
                      ChoiceCase{"an empty file: no move changes anything and OK gives 1",
                                 0,
                                 {kDown, kEnd, kPageDown, kUp, kPageUp, kEnter},
                                 true,
                                 1},
                      ChoiceCase{"a trailing partial record is not listed", 2, {kEnd, kEnter}, true, 2}));

TEST_F(EntryListTest, AnEmptyFileHighlightsTheBlankFirstRowWithTheThumbOnTop) {
  // One byte short of a record, so the file holds no entry although it has bytes. With no count to
  // divide by, the thumb has to stay in the first row of the track.
  WriteBytes(file, std::vector<std::uint8_t>(kScreenRecordSize - 1, 'x'));
  Keys({kDown, kEnd, kPageDown});
  ShowAfterScript();
  EXPECT_EQ(HighlightedRow(), kFirstRow);
  EXPECT_EQ(RowText(kFirstRow), "");
  EXPECT_EQ(ThumbRow(), 10);
}

TEST_F(EntryListTest, ATrailingPartialRecordShowsNoRow) {
  UseEntries(2);
  std::vector<std::uint8_t> bytes = ReadBytes(file);
  const RecordBytes partial = MakeRecord("Partial", 9);
  // Two whole records and 500 bytes of a third: the count of entries must round down, or row 10
  // would belong to the cut record.
  bytes.insert(bytes.end(), partial.begin(), partial.begin() + 500);
  WriteBytes(file, bytes);
  ShowAfterScript();
  EXPECT_EQ(RowText(9), "Entry 02");
  EXPECT_EQ(RowText(10), "");
}

TEST_F(EntryListTest, NamesWithoutALengthShowNoNameDeclaredAndLongOnesStayInTheirRoom) {
  // The lengths 0, 128 and 255 count as no name; as signed bytes they are 0, -128 and -1, none
  // above zero. Length 1 shows only the Z of Zed. Length 127 is far more than the 30 characters
  // checked, which fill columns 25 to 54.
  WriteScreenFile(file, {MakeRecordWithLengthByte(0, "", 1), MakeRecordWithLengthByte(128, "abc", 2),
                         MakeRecordWithLengthByte(255, "abc", 3), MakeRecordWithLengthByte(1, "Zed", 4),
                         MakeRecordWithLengthByte(127, std::string(30, 'N'), 5)});
  ShowAfterScript();
  EXPECT_EQ(RowText(8), "<No Name Declared>");
  EXPECT_EQ(RowText(9), "<No Name Declared>");
  EXPECT_EQ(RowText(10), "<No Name Declared>");
  EXPECT_EQ(RowText(11), "Z");
  EXPECT_EQ(RowText(12), std::string(30, 'N'));
  // A length beyond the room does not spill the cells after it over the row and the scroll bar.
  EXPECT_EQ(console.Character(55, 12), 0);
  EXPECT_EQ(console.Character(56, 12), 32);
  EXPECT_EQ(console.Attribute(56, 12), 0x70);
}

TEST_F(EntryListTest, TheThumbFollowsTheHighlightedEntry) {
  UseEntries(25);
  // Entry 10 (row 9 by Page down): 10 + 6 * 9 / 25 = 12; entry 25: 10 + 6 * 24 / 25 = 15;
  // entry 21 (End, Up x4): 10 + 6 * 20 / 25 = 14.
  Keys({kEnd, kUp, kUp, kUp, kUp});
  ShowAfterScript();
  EXPECT_EQ(RowText(HighlightedRow()), "Entry 21");
  EXPECT_EQ(ThumbRow(), 14);
}

TEST_F(EntryListTest, TheNamesAreReadFromTheFileOnEveryPass) {
  UseEntries(3);
  bool renamed = false;
  console.Key(kHome);
  // The callback replaces the file while the list is open, and the flag makes it do so once. Home
  // on the first entry moves nothing, so the new name can come only from reading the file again.
  ShowAfterScript(true, [&] {
    if (!renamed) WriteScreenFile(file, {MakeRecord("Renamed", 1), MakeRecord("Entry 02", 2)});
    renamed = true;
  });
  EXPECT_EQ(RowText(8), "Renamed");
  EXPECT_EQ(RowText(10), "");  // the third record is gone: its row keeps no text
}

TEST_F(EntryListTest, AClickOnARowSelectsItAndAClickOnOkChoosesIt) {
  UseEntries(3);
  // Clicks a person makes, apart: the pointer cell is read after the 50 ms pause of a pass.
  console.Click(30, 10).Wait(200).Click(67, 7);
  EXPECT_EQ(Choose(), 3);
}

TEST_F(EntryListTest, ClicksOnRowsWithoutEntriesOrOutsideTheDialogSelectNothing) {
  UseEntries(3);
  // The first click selects entry 2. A blank row, a cell outside the dialog and the frame's right
  // column must then leave it selected, and starting from 2 shows that they do not reset the
  // highlight to 1 either. Only the first pair names its type; the braces after it take that type
  // over.
  for (const auto& [column, row] : {std::pair{30, 9}, {30, 12}, {5, 3}, {57, 12}}) console.Click(column, row).Wait(200);
  // The right button chooses as the left one does, so this click on OK ends the list.
  console.MoveMouse(40, 20).Wait(200).Click(67, 7, MouseDriver::kRight);
  EXPECT_EQ(Choose(), 2);
}

TEST_F(EntryListTest, ClicksOnCancelAndAppendChoose) {
  UseEntries(3);
  console.Click(70, 11);
  EXPECT_EQ(Choose(), -1);
  console.WaitFromNow(kPersonsPauseMs);
  // This cell is the lower left corner of the APPEND frame: the frame belongs to the button as
  // much as its text does.
  console.Click(63, 16);
  EXPECT_EQ(Choose(), 0);
}

// Press and release within one poll, as a touchpad taps: one step, as a held button's first.
TEST_F(EntryListTest, AQuickTapOnAnArrowOrPageButtonMovesOnce) {
  UseEntries(25);
  console.Click(56, 16).Wait(200).Key(kEnter);  // down arrow
  EXPECT_EQ(Choose(), 2);
  console.WaitFromNow(kPersonsPauseMs);
  // Down goes to entry 2, and Page down from there goes to the last row, entry 10, not a full page
  // on to 12.
  console.Click(56, 16).Wait(200).Click(56, 17).Wait(200).Key(kEnter);  // down arrow, page down
  EXPECT_EQ(Choose(), 10);
  console.WaitFromNow(kPersonsPauseMs);
  console.Key(kEnd).Wait(200).Click(56, 9).Wait(200).Click(56, 9).Wait(200).Key(kEnter);  // up arrow twice
  EXPECT_EQ(Choose(), 23);
}

TEST_F(EntryListTest, TheWheelMovesThreeEntriesANotch) {
  UseEntries(25);
  // Positive turns go down the list and negative ones up. Two notches make six entries, 1 + 6 = 7.
  console.MoveMouse(30, 10).Wheel(2).Wait(200).Key(kEnter);
  EXPECT_EQ(Choose(), 7);
  console.WaitFromNow(kPersonsPauseMs);
  console.Key(kEnd).Wait(200).Wheel(-1).Wait(200).Key(kEnter);
  EXPECT_EQ(Choose(), 22);
  console.WaitFromNow(kPersonsPauseMs);
  // Turns beyond the first entry are dropped, not saved up: if they counted, 1 - 9 + 3 would still
  // leave the highlight on entry 1 instead of 4.
  console.Wheel(-3).Wait(200).Wheel(1).Wait(200).Key(kEnter);  // up past the first entry, then down
  EXPECT_EQ(Choose(), 4);
}

TEST_F(EntryListTest, HoldingAButtonOnAnArrowRepeatsTheStepOnEveryPass) {
  UseEntries(25);
  // MoveMouse counts cells from 0 but Click from 1, so (55, 15) is the same arrow that a tap
  // reaches as (56, 16).
  console.MoveMouse(55, 15).Press().Wait(240).Release().Key(kEnter);  // on the down arrow
  const std::int16_t held = Choose();
  // A hold of 240 ms covers four or five passes. The bounds are loose so that the exact start of a
  // pass does not decide the test.
  EXPECT_GT(held, 2);  // several steps in a quarter of a second, paced by the 50 ms pause
  EXPECT_LT(held, 10);
  console.WaitFromNow(kPersonsPauseMs).MoveMouse(55, 16).Press().Wait(5000).Release().Key(kEnter);  // page down, long
  EXPECT_EQ(Choose(), 25);
  console.WaitFromNow(kPersonsPauseMs)
      .Key(kEnd)
      .MoveMouse(55, 7)
      .Press(MouseDriver::kRight)
      .Wait(5000)
      .Release(MouseDriver::kRight)
      .Key(kEnter);
  EXPECT_EQ(Choose(), 1);  // page up, right button
  // From entry 25 to 1 takes 24 steps, about 1.2 s at 50 ms each. The hold of 5 s goes on well
  // past that and shows that repeating at the end of the list stays there.
  console.WaitFromNow(kPersonsPauseMs).Key(kEnd).MoveMouse(55, 8).Press().Wait(5000).Release().Key(kEnter);
  EXPECT_EQ(Choose(), 1);  // up arrow
}

TEST_F(EntryListTest, MovingThePointerRedrawsAndChangesNothing) {
  UseEntries(3);
  // Counted from 1, the stops are the row of entry 3 at (31, 10), OK at (67, 7) and the screen's
  // corner. The result stays 2, so pointing without pressing neither selects nor chooses.
  console.Key(kDown).MoveMouse(30, 9).MoveMouse(66, 6).MoveMouse(0, 0).Key(kEnter);
  EXPECT_EQ(Choose(), 2);
}

TEST_F(EntryListTest, AMissingSourceIsShownInAMessageBoxAndCancels) {
  file = folder / "missing.dat";
  // The script's only key is for the message box, after which the call returns as a cancelled list
  // does.
  console.Key(kEnter);
  EXPECT_EQ(GetListEntry(canvas, file, "Select Source Entry", false, true), -1);
  EXPECT_EQ(console.Text(27, 13, 26), "UNABLE TO OPEN SOURCE FILE");
}

TEST_F(EntryListTest, AMissingDestinationAppendsAtOnceOrCannotBeAppendedTo) {
  file = folder / "missing.dat";
  // Where appending is allowed, a destination that does not exist yet gives 0 with no input and,
  // as the picture count shows, with nothing drawn. Where it is not, the same file leads to a
  // message box and -1.
  EXPECT_EQ(Choose(true), 0);
  EXPECT_EQ(console.PresentCount(), 0);
  console.Key(kEnter);
  EXPECT_EQ(Choose(false), -1);
  EXPECT_EQ(console.Text(24, 13, 31), "UNABLE TO APPEND TO DESTINATION");
}

// A journal beside the file, longer than any that a write of it leaves; shown is the file's name
// as the box shows it.
RefusalCase TooLongJournal(const std::string& file, const std::string& shown) {
  return {"a journal longer than any of this file",
          [&file] {
            WriteBytes(file + kJournalSuffix, std::vector<std::uint8_t>(std::size_t{5} * kScreenRecordSize));
            // The empty optional means that no lock is held, so the refusal comes from the journal
            // alone.
            return std::optional<HeldFolderLock>();
          },
          "UNTRUSTED JOURNAL (TOO LONG TO BE A JOURNAL): " + shown + "-journal"};
}

TEST_F(EntryListTest, ALockKeptElsewhereOrAnUntrustedJournalIsShownInAMessageBoxAndCancels) {
  // The lock is on the folder, not on the file. The lambdas use this string by reference, so it
  // must live until ExpectRefused returns; the lock each one makes is held as long as the optional
  // it returns.
  const std::string here = Utf8OfPath(folder.Path());
  const RefusalCase cases[] = {
      {"a lock", [&] { return std::optional<HeldFolderLock>(std::in_place, here); }, "FILE IS IN USE"},
      {"a lock, and a journal to roll back under it",
       [&] {
         // The journal here is empty, and with the lock kept elsewhere it must make no difference:
         // the message is the one of the case before.
         WriteBytes(file + kJournalSuffix, {});
         return std::optional<HeldFolderLock>(std::in_place, here);
       },
       "FILE IS IN USE"},
      TooLongJournal(file, "screens.dat"),
  };
  ExpectRefused(cases);
}

// The journal's name comes from the file's own UTF-8 name: on Windows a narrow path would read it
// in the ANSI code page and give back other bytes.
TEST_F(EntryListTest, AnUntrustedJournalIsNamedAsItsFileIsNamed) {
  file = folder / "\xCE\xA9.dat";  // an omega, one PC character
  // The two UTF-8 bytes CE A9 of the name become the single byte EA in the text of the box.
  const RefusalCase cases[] = {TooLongJournal(file, "\xEA.dat")};
  ExpectRefused(cases);
}

TEST_F(EntryListTest, AWindowThatCannotBeCreatedIsFatal) {
  UseEntries(3);
  // The statement runs in a child process, so the redirected output and the armed failure do not
  // reach later tests. Google Test matches the pattern against the child's standard error, which
  // is why standard output is made a copy of it.
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  // the fatal line goes to the standard output
        ArmAllocationFailure(AllocationSite("GetListEntry", "windows"));
        Choose();
      },
      ::testing::ExitedWithCode(1), "ERROR: unable to allocate memory for windows in GetListEntry");
}

// Input that reaches the list in its first 300 ms was sent before the user saw it (a double
// click, Enter twice): it chooses nothing, and the list waits for a fresh choice. Each script
// begins at the list's first picture; a fresh Down and Enter follow, so the result says whether
// the early input chose (1, 0 or -1) or not (2).
struct EarlyInputCase {
  const char* what;
  std::function<void(HeadlessBackend&)> script;
};

std::ostream& operator<<(std::ostream& out, const EarlyInputCase& c) { return out << c.what; }

class EntryListEarlyInputTest : public EntryListTest, public ::testing::WithParamInterface<EarlyInputCase> {};

TEST_P(EntryListEarlyInputTest, ChoosesNothingAndTheListWaits) {
  UseEntries(3);
  console = HeadlessBackend();  // the script from the first picture on, without the fixture's pause
  console.Wait(0);
  // The mouse is set up again for the new console, because the scripts move, press and click.
  InitMouse();
  ShowMouse();
  GetParam().script(console);
  // From entry 1, Down and Enter give 2. A result of 3 would mean that an early press on the down
  // arrow had moved the highlight.
  console.WaitFromNow(kPersonsPauseMs).Key(kDown).Key(kEnter);
  int pictures = 0;
  std::int64_t lastPictureMs = 0;
  console.OnPresent([&](const ScreenModel&) {
    ++pictures;
    lastPictureMs = console.NowMs();
  });
  EXPECT_EQ(Choose(), 2);
  // At least two pictures, the last one not before the limit, show that the list stayed open and
  // went on drawing after the early input.
  EXPECT_GE(pictures, 2);
  EXPECT_GE(lastPictureMs, kFreshInputAfterMs);
}

// In the cases released after the limit, the button goes down at 100 ms and comes up at 500 ms:
// the time of the press decides, so a late release does not make it count.
INSTANTIATE_TEST_SUITE_P(
    SentBeforeTheListShowed, EntryListEarlyInputTest,
    ::testing::Values(
        EarlyInputCase{"Enter at once", [](HeadlessBackend& c) { c.Key(kEnter); }},
        EarlyInputCase{"Enter 250 ms later", [](HeadlessBackend& c) { c.Wait(250).Key(kEnter); }},
        EarlyInputCase{"the second click of a double click on OK",
                       [](HeadlessBackend& c) { c.Wait(200).Click(67, 7); }},
        EarlyInputCase{"a press on OK released only after 300 ms",
                       [](HeadlessBackend& c) { c.MoveMouse(66, 6).Wait(100).Press().Wait(400).Release(); }},
        EarlyInputCase{"a right click on OK", [](HeadlessBackend& c) { c.Click(67, 7, MouseDriver::kRight); }},
        EarlyInputCase{"a tap on the down arrow", [](HeadlessBackend& c) { c.Wait(100).Click(56, 16); }},
        EarlyInputCase{"a press on the down arrow released only after 300 ms",
                       [](HeadlessBackend& c) { c.MoveMouse(55, 15).Wait(100).Press().Wait(400).Release(); }},
        EarlyInputCase{"APPEND by key and by click",
                       [](HeadlessBackend& c) { c.Key(Letter('a')).Wait(100).Click(67, 15); }},
        EarlyInputCase{"CANCEL by key and by click", [](HeadlessBackend& c) { c.Key(kEsc).Wait(100).Click(67, 11); }}),
    [](const auto& run) {
      std::string name;
      // Google Test takes only letters, digits and underscores in a case name, so "Enter 250 ms
      // later" becomes Enter_250_ms_later. The cast is needed because isalnum is undefined for
      // negative values other than EOF.
      for (const char c : std::string(run.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(EntryListTest, InputFromThreeHundredMillisecondsOnChooses) {
  UseEntries(3);
  console = HeadlessBackend();
  // Both keys come as soon as the limit is reached, and both must count: with Down dropped, Enter
  // would give 1.
  console.Wait(kFreshInputAfterMs).Key(kDown).Key(kEnter);
  InitMouse();
  EXPECT_EQ(Choose(), 2);
}

}  // namespace
