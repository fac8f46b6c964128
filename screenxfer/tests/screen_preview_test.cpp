// The preview of the highlighted entry, opened from the entry list.
#include "screen_preview.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "entry_list.h"
#include "list_dialog_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"

namespace {

// The word a script types for a key; value() throws if the key has none, so a script can't go on
// with a made-up word.
std::uint16_t Word(PcKey pcKey) { return WordForKey(pcKey, {}).value(); }
std::uint16_t Letter(char c, Modifiers modifiers = {}) {
  return WordForCharacter(static_cast<std::uint8_t>(c), modifiers).value();
}

const std::uint16_t kEsc = Word(PcKey::kEsc);
const std::uint16_t kEnter = Word(PcKey::kEnter);
const std::uint16_t kF3 = Word(PcKey::kF3);
const std::uint16_t kSpace = Word(PcKey::kSpace);
const std::uint16_t kDown = Word(PcKey::kDown);

// HighlightedName finds the highlighted row by this attribute, so it has to differ from that of
// the other rows.
constexpr std::uint8_t kHighlightAttribute = 0x05;
// The list's ten rows are screen rows 8 to 17, counted from 1 as the console counts.
constexpr int kFirstListRow = 8;
constexpr std::uint8_t kBarAttribute = 0x70;

// The colours are the raw bytes of the record, so a test may give values above 15, which the
// preview has to reduce to an attribute.
struct Cell {
  int column, row;  // 0-based, as in the record
  std::uint8_t foreground, background, character;
};

// Writes the cell's three bytes side by side. The index is not checked, so the record must still
// have its full length here: a test that cuts a record short does so after placing its cells.
void PutCell(RecordBytes& record, const Cell& cell) {
  const auto at = static_cast<std::size_t>(RecordCellOffset(cell.column, cell.row));
  record[at] = cell.foreground;
  record[at + 1] = cell.background;
  record[at + 2] = cell.character;
}

// "Entry 01", "Entry 02", ...; the top left cell of entry n shows the letter 'A' + n - 1.
std::vector<RecordBytes> MarkedRecords(int count) {
  std::vector<RecordBytes> records = NumberedRecords(count);
  for (int n = 1; n <= count; ++n) {
    // The letter lets a test tell from the picture alone which record was drawn, apart from the
    // name in the bar. Entry 25, the highest used here, gets 'Y'; past 26 the marks would no
    // longer be letters.
    PutCell(records[static_cast<std::size_t>(n - 1)], {0, 0, 15, 1, static_cast<std::uint8_t>('A' + n - 1)});
  }
  return records;
}

// Runs the whole entry list, since the preview is opened from inside it by the script's keys. A
// test either lets the script run out, with the last picture left to look at, or lets the list
// return its answer through Choose.
class ScreenPreviewTest : public ListDialogTest {
 protected:
  std::int16_t Choose() { return GetListEntry(canvas, file, "Select Source Entry", true, true); }

  // For scripts that leave the dialog waiting. The list's answer is dropped, and a script that
  // makes the list return fails the test, because running out of input is expected.
  void ShowAfterScript(const std::function<void()>& beforeEachPicture = {}) {
    RunUntilScriptEnds([&] { Choose(); }, beforeEachPicture);
  }

  // Row by row, the character before its attribute, so two equal results mean the same picture in
  // text and colours.
  std::vector<std::uint8_t> WholeScreen() const {
    std::vector<std::uint8_t> cells;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        cells.push_back(console.Character(column, row));
        cells.push_back(console.Attribute(column, row));
      }
    }
    return cells;
  }

  // Both bounds are 1-based and inclusive: 3 to 78 reads 76 characters.
  std::string Trimmed(int row, int left = 1, int right = kScreenColumns) const {
    const std::string text = console.Text(left, row, right - left + 1);
    const std::size_t first = text.find_first_not_of(' ');
    // A blank stretch has no first character, and substr would throw on npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  // A line of the bar, inside its frame; the first has the entry's number and name.
  std::string BarLine(int row) const { return Trimmed(row, 3, kScreenColumns - 2); }
  // The bar takes rows 21 to 25 with its frame on the outer two, which leaves 22 to 24 for text.
  std::string BarTitle() const { return BarLine(22); }
  // Column 40 lies within the names, which are read from columns 25 to 55, so its attribute tells
  // whether the row is highlighted. The result is empty if no row is, or if the highlighted name
  // is blank: npos + 1 is 0.
  std::string HighlightedName() const {
    for (int row = kFirstListRow; row < kFirstListRow + 10; ++row) {
      if (console.Attribute(40, row) == kHighlightAttribute) {
        const std::string text = console.Text(25, row, 31);
        return text.substr(0, text.find_last_not_of(' ') + 1);
      }
    }
    return {};
  }
};

TEST_F(ScreenPreviewTest, ALockTakenElsewhereWhileItIsShownClosesItAndTheListSaysSo) {
  WriteScreenFile(file, MarkedRecords(3));
  const ShortLockWait shortWait;
  std::optional<HeldFolderLock> held;
  // The lock is taken once the preview has drawn its bar, so the list and the first picture still
  // had the file to themselves. The optional keeps the lock from being taken again at later
  // pictures and holds it until the test ends.
  console.OnPresent([&](const ScreenModel&) {
    if (!held && BarTitle() == "Entry 1: Entry 01") held.emplace(Utf8OfPath(folder.Path()));
  });
  // The preview does nothing with x; the second one is the message box's.
  console.Key(kF3).Key(Letter('x')).Key(Letter('x'));
  EXPECT_EQ(Choose(), -1);
  EXPECT_EQ(console.Text(33, 13, 14), "FILE IS IN USE");
}

TEST_F(ScreenPreviewTest, ShowsTheCellsAtTheirPlacesWithTheirAttributes) {
  struct CellCase {
    Cell cell;
    std::uint8_t attribute;
  };
  // The foreground's low four bits are the low half of the attribute, the background's low three
  // bits come above them, and bit 7 is set for foregrounds 16 to 31. Foreground 20 on background 1
  // gives 4 + 0x10 + 0x80 = 0x94; 200 on 255 gives 8 + 0x70 = 0x78.
  const std::vector<CellCase> cases = {
      {{0, 0, 14, 1, 'a'}, 0x1E},    // top left
      {{1, 0, 2, 0, 'b'}, 0x02},     // the next column, six rows of bytes further
      {{0, 1, 3, 0, 'c'}, 0x03},     // the next row, six bytes further
      {{79, 19, 12, 6, 'z'}, 0x6C},  // last column and row
      {{40, 10, 20, 1, '*'}, 0x94},  // 16 to 31: the colour 0 to 15 with blink
      {{41, 10, 16, 7, '+'}, 0xF0},  {{42, 10, 31, 0, '-'}, 0x8F},
      {{43, 10, 32, 2, '1'}, 0x20},                                // above 31: its low four bits, no blink
      {{44, 10, 255, 2, '2'}, 0x2F}, {{45, 10, 7, 8, '3'}, 0x07},  // background above 7: its low three bits, no blink
      {{46, 10, 7, 15, '4'}, 0x77},  {{47, 10, 200, 255, 0}, 0x78},
  };
  RecordBytes record = MakeRecord("Harbour", 2);
  for (const CellCase& c : cases) PutCell(record, c.cell);
  // The record under test comes second, so the preview must find the highlighted record and not
  // just read the start of the file.
  WriteScreenFile(file, {MakeRecord("Castle Gate", 1), record});
  Keys({kDown, kF3});
  ShowAfterScript();
  for (const CellCase& c : cases) {
    // The record counts cells from 0, the console from 1.
    const int column = c.cell.column + 1;
    const int row = c.cell.row + 1;
    EXPECT_EQ(console.Character(column, row), c.cell.character) << column << "," << row;
    EXPECT_EQ(console.Attribute(column, row), c.attribute) << column << "," << row;
  }
  // The bar below the picture: framed, with the number, the name and the keys.
  EXPECT_EQ(console.Character(2, 21), 201);
  // 201 and 188 are the top left and bottom right corners of a double frame in the PC's character
  // set. The frame stands one column in from the edges, while the bar's colour reaches columns 1
  // and 80.
  EXPECT_EQ(console.Character(79, 25), 188);
  EXPECT_EQ(console.Attribute(1, 21), kBarAttribute);
  EXPECT_EQ(console.Attribute(80, 25), kBarAttribute);
  EXPECT_EQ(BarTitle(), "Entry 2: Harbour");
  EXPECT_EQ(BarLine(23), "Esc, Enter, F3, Space or a click: back to the list");
  EXPECT_EQ(BarLine(24), "Up, Down, PgUp, PgDn, Home, End: the entry before or after");
}

TEST_F(ScreenPreviewTest, AnEntryWithoutANameSaysSo) {
  // A length byte of 0 and one of 200, far more than the three characters given, both count as no
  // name.
  WriteScreenFile(file, {MakeRecordWithLengthByte(0, "", 1), MakeRecordWithLengthByte(200, "abc", 2)});
  Keys({kF3});
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry 1: <No Name Declared>");
  Keys({kDown, kF3});
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry 2: <No Name Declared>");
}

// One walk through the entries with the preview open, starting from entry 1.
struct MoveCase {
  const char* what;
  int entries;
  std::vector<std::uint16_t> keys;  // pressed while the preview is shown
  int entry;                        // highlighted afterwards
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.what; }

class ScreenPreviewMoveTest : public ScreenPreviewTest, public ::testing::WithParamInterface<MoveCase> {};

// The same keys run three times on a new list: left in the preview to check its picture, closed
// with Esc to check the list's highlight, and then confirmed with Enter to check the number
// returned. A preview that moved without taking the list along would pass the first run and fail
// the others.
TEST_P(ScreenPreviewMoveTest, MovesTheListsHighlightByItsRulesAndShowsThatEntry) {
  const MoveCase& c = GetParam();
  WriteScreenFile(file, MarkedRecords(c.entries));
  char name[16];
  std::snprintf(name, sizeof name, "Entry %02d", c.entry);

  console.Key(kF3);
  for (std::uint16_t word : c.keys) console.Key(word);
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry " + std::to_string(c.entry) + ": " + name);
  EXPECT_EQ(console.Character(1, 1), 'A' + c.entry - 1);

  console.WaitFromNow(kPersonsPauseMs).Key(kF3);
  for (std::uint16_t word : c.keys) console.Key(word);
  console.Key(kEsc);
  ShowAfterScript();
  EXPECT_EQ(HighlightedName(), name);

  // Opened with Space this time, so both opening keys are tried with the moves.
  console.WaitFromNow(kPersonsPauseMs).Key(kSpace);
  for (std::uint16_t word : c.keys) console.Key(word);
  // Esc closes the preview alone; Enter then reaches the list and chooses the entry.
  console.Key(kEsc).Key(kEnter);
  EXPECT_EQ(Choose(), c.entry);
}

// The list shows ten rows. From entry 1, Page Down first goes to the last row in view, entry 10,
// and then on to 20. With 25 entries End shows 16 to 25, so Page Up lands on 16.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenPreviewMoveTest,
    ::testing::Values(MoveCase{"Down", 3, {kDown}, 2}, MoveCase{"Down stops on the last", 3, {kDown, kDown, kDown}, 3},
                      MoveCase{"Up on the first stays", 3, {Word(PcKey::kUp)}, 1},
                      MoveCase{"Page down walks to row 9 first", 25, {Word(PcKey::kPageDown)}, 10},
                      MoveCase{
                          "Page down then scrolls by ten", 25, {Word(PcKey::kPageDown), Word(PcKey::kPageDown)}, 20},
                      MoveCase{"End", 25, {Word(PcKey::kEnd)}, 25},
                      MoveCase{"Page up goes to row 0 first", 25, {Word(PcKey::kEnd), Word(PcKey::kPageUp)}, 16},
                      MoveCase{"Home", 25, {Word(PcKey::kEnd), Word(PcKey::kHome)}, 1},
                      MoveCase{"other keys do nothing",
                               3,
                               {Letter('x'), Letter('a'), Letter('c'), Letter('o'), Letter('C', {.alt = true}),
                                Word(PcKey::kF1), Word(PcKey::kTab), Word(PcKey::kRight)},
                               1}));

// The closing event is a function, as it may be a key or a click at some place.
struct CloseCase {
  const char* what;
  std::uint16_t open;
  std::function<void(HeadlessBackend&)> close;
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.what; }

class ScreenPreviewCloseTest : public ScreenPreviewTest, public ::testing::WithParamInterface<CloseCase> {};

// Compares the list's screen without a preview to the one after a preview was opened and closed.
// Entry 11 lies beyond the first ten rows, so the list is scrolled by then, and both its scroll
// position and its highlight must come back.
TEST_P(ScreenPreviewCloseTest, GoesBackToTheListExactlyAsItWas) {
  WriteScreenFile(file, MarkedRecords(25));
  // The pointer stays where it is, so that only the dialog's cells are compared.
  Keys({Word(PcKey::kPageDown), kDown});
  ShowAfterScript();
  const std::vector<std::uint8_t> before = WholeScreen();

  Keys({Word(PcKey::kPageDown), kDown, GetParam().open});
  ShowAfterScript();
  // Proves that the opening key works at this point; otherwise the last comparison would hold
  // without any preview having been shown.
  ASSERT_EQ(BarTitle(), "Entry 11: Entry 11");

  Keys({Word(PcKey::kPageDown), kDown, GetParam().open});
  GetParam().close(console);
  ShowAfterScript();  // the list goes on: the closing event chose nothing there
  EXPECT_EQ(WholeScreen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ScreenPreviewCloseTest,
    ::testing::Values(CloseCase{"F3 opens, Esc closes", kF3, [](HeadlessBackend& c) { c.Key(kEsc); }},
                      CloseCase{"Space opens, Enter closes", kSpace, [](HeadlessBackend& c) { c.Key(kEnter); }},
                      CloseCase{"F3 closes", kSpace, [](HeadlessBackend& c) { c.Key(kF3); }},
                      CloseCase{"Space closes", kF3, [](HeadlessBackend& c) { c.Key(kSpace); }},
                      // Where CANCEL stands in the list: the click only closes the preview.
                      CloseCase{"a left click", kF3, [](HeadlessBackend& c) { c.Click(70, 11); }},
                      CloseCase{"a right click", kF3,
                                [](HeadlessBackend& c) { c.Click(67, 7, MouseDriver::kRight); }}));

TEST_F(ScreenPreviewTest, HoldingAButtonWhereTheListsArrowStandsMovesNothing) {
  WriteScreenFile(file, MarkedRecords(25));
  // The button closes the preview, so Enter reaches the list. Had the list taken the half second
  // of holding as a press on its arrow, the answer would be a later entry than 1.
  console.Key(kF3).MoveMouse(55, 15).Press().Wait(500).Release().Key(kEnter);
  EXPECT_EQ(Choose(), 1);
}

TEST_F(ScreenPreviewTest, ARecordCutShortShowsTheCellsItHasAndBlanksForTheRest) {
  RecordBytes record = MakeRecord("Partial", 4);
  PutCell(record, {3, 17, 10, 2, 'k'});  // bytes 493-495: the last whole cell
  PutCell(record, {3, 18, 10, 2, 'x'});  // bytes 499-501: only its foreground is in the file
  // Leaves bytes 0 to 499, so the second cell keeps its foreground at 499 and loses its background
  // and character.
  record.resize(500);
  WriteBytes(file, record);  // shorter than one record: the list has no entry, row 1 highlighted
  Keys({kF3});
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry 1: Partial");
  EXPECT_EQ(console.Character(4, 18), 'k');
  EXPECT_EQ(console.Attribute(4, 18), 0x2A);
  // Places as the console counts them: (4, 19) is the cell cut in half, which must be blank as a
  // whole and not take the colour it still has. The others lie wholly past the end.
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{4, 19}, {4, 20}, {5, 1}, {80, 20}}) {
    EXPECT_EQ(console.Character(column, row), ' ') << column << "," << row;
    EXPECT_EQ(console.Attribute(column, row), 0x07) << column << "," << row;
  }
}

TEST_F(ScreenPreviewTest, ANameThatTheFileCutsShortKeepsTheCharactersItHas) {
  // The length byte promises eight characters and the file ends after four.
  WriteBytes(file, {8, 'H', 'a', 'r', 'b'});
  Keys({kF3});
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry 1: Harb");
  EXPECT_EQ(console.Character(1, 1), ' ');
}

// With no byte to read, the list still highlights its first row and the preview opens on it.
TEST_F(ScreenPreviewTest, AnEmptyFileShowsABlankPicture) {
  WriteBytes(file, {});
  Keys({kSpace});
  ShowAfterScript();
  EXPECT_EQ(BarTitle(), "Entry 1: <No Name Declared>");
  EXPECT_EQ(Trimmed(1), "");
  EXPECT_EQ(Trimmed(20), "");
}

TEST_F(ScreenPreviewTest, TheRecordIsReadAfreshOnEveryPass) {
  WriteScreenFile(file, MarkedRecords(2));
  bool rewritten = false;
  console.Key(kF3).Wait(100).MoveMouse(10, 10);  // a later movement is one more pass
  // Replaces the file as soon as the first record is on the screen. The flag makes this happen
  // once, and the check for 'A' waits until the preview has drawn the old record, so the new one
  // can come only from a later read.
  ShowAfterScript([&] {
    if (rewritten || console.Character(1, 1) != 'A') return;
    RecordBytes changed = MakeRecord("Changed", 7);
    PutCell(changed, {0, 0, 15, 1, 'Q'});
    WriteScreenFile(file, {changed});
    rewritten = true;
  });
  // If the old record was never drawn, nothing was replaced and the checks below would say nothing
  // about reading again.
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(BarTitle(), "Entry 1: Changed");
  EXPECT_EQ(console.Character(1, 1), 'Q');
}

}  // namespace
