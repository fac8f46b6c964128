#include "transfer_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/allocation.h"
#include "console/headless_backend.h"
#include "console/mouse.h"
#include "files/record_journal.h"
#include "help_text.h"
#include "list_dialog_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "transfer_program_fixture.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

// A key word holds the scan code in its high byte and the character in its low byte: kEnter is
// 0x1C with 0x0D, kLetterA is 0x1E with 0x61, a small 'a'. Keys without a character, such as kDown
// and kEnd, have a low byte of zero.
constexpr std::uint16_t kEsc = 0x011B;
constexpr std::uint16_t kEnter = 0x1C0D;
constexpr std::uint16_t kDown = 0x5000;
constexpr std::uint16_t kEnd = 0x4F00;
constexpr std::uint16_t kLetterA = 0x1E61;

// A picture of the calling program, there before the run starts.
void PaintCallerScreen(HeadlessBackend& console) {
  // Neighbouring cells get different letters, so a picture put back one row or column off does not
  // compare equal. Column 1 of row 1 gets 'A' + 2, a 'C', with attribute 0x21. The attributes run
  // from 0x20 to 0x27 and so never equal the 0x07 of a cleared screen.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      console.Screen().cells[CellOffset(column, row)] = static_cast<std::uint8_t>('A' + (column + row) % 26);
      console.Screen().cells[CellOffset(column, row) + 1] = static_cast<std::uint8_t>(0x20 + row % 8);
    }
  }
}

// Text of blanks alone needs the early return, since substr throws when it is given npos as its
// start. For "  ab " first is 2 and the last non-blank is at 3, which gives a length of 2.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both columns are inclusive, and only the character byte of each cell is read. A zero byte counts
// as a blank; left as it is, it would survive the trimming and make an empty row look like text.
std::string RowText(const ScreenModel& screen, int left, int right, int row) {
  std::string text;
  for (int column = left; column <= right; ++column) {
    const std::uint8_t c = screen.cells[CellOffset(column, row)];
    text += c == 0 ? ' ' : static_cast<char>(c);
  }
  return Trimmed(text);
}

// Which dialog a picture shows: the file browser's prompt, or the entry list's title.
std::string DialogOf(const ScreenModel& screen) {
  // The browser is looked for first, by the end of its prompt, so that "Source" and "Destination"
  // both match. Otherwise whatever stands in the title's place on row 6 is returned, empty if it
  // is blank. Over a painted caller's screen that can be the picture's own letters, so the tests
  // that paint one do not compare titles.
  std::string prompt = RowText(screen, 14, 36, 5);
  if (prompt.ends_with("File Name:")) return prompt;
  return RowText(screen, 23, 56, 6);
}

// On a screen that someone sees; records every dialog shown, in order.
class TransferProgramOnScreenTest : public TransferProgramTest {
 public:
  // The console is declared before the ScopedBackend that refers to it. Members are destroyed in
  // reverse order, so the console still exists when installed goes.
  HeadlessBackend console;
  ScopedBackend installed{console};
  std::vector<std::string> titles;

  // The base SetUp must still be called, because it writes the source and destination files.
  void SetUp() override {
    TransferProgramTest::SetUp();
    // One dialog is presented many times, so a title equal to the last one is dropped. A dialog
    // that comes back after a different one is noted again. The list is not emptied between runs;
    // a test that calls Run more than once clears it itself.
    console.OnPresent([this](const ScreenModel& screen) {
      const std::string title = DialogOf(screen);
      if (!title.empty() && (titles.empty() || titles.back() != title)) titles.push_back(title);
    });
  }

  // Types a name into the file browser's name line and accepts it.
  void TypeFileName(std::string_view name) { console.WaitFromNow(kPersonsPauseMs).Type(name).Key(kEnter); }

  // Samples the middle and the top left corner instead of all cells. In the attribute 0x07 the
  // high half, 0, is the black background and the low half, 7, the light grey text.
  void ExpectClearedToLightGreyOnBlack() const {
    EXPECT_EQ(console.Screen().cells[CellOffset(40, 12)], ' ');
    EXPECT_EQ(console.Attribute(40, 12), 0x07);
    EXPECT_EQ(console.Attribute(1, 1), 0x07);
    EXPECT_EQ(console.Screen().cursorShape, CursorShape::Normal);
  }
};

// Entry numbers count from 1 and the record vectors from 0, so source entry 3 is sourceRecords[2].
// Destination entry 0 means append: the file grows from two records to three.
TEST_F(TransferProgramOnScreenTest, AllFourValuesCopyWithoutADialog) {
  EXPECT_EQ(Run({source, destination, "-srceEntry", "3", "-destEntry", "0"}), kExitCopied);
  EXPECT_EQ(titles, std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(destination).size(), 3u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 3), sourceRecords[2]);
  ExpectClearedToLightGreyOnBlack();
}

// The destination still has two records at the end, which shows that End stopped on the last entry
// and that the choice overwrote it and did not append.
TEST_F(TransferProgramOnScreenTest, TwoPlainArgumentsAskForBothEntriesInOrder) {
  // A person's pace: each list waits for the user and shows its picture.
  console.WaitFromNow(kPersonsPauseMs).Key(kDown).Key(kEnter);           // source entry 2
  console.WaitFromNow(kPersonsPauseMs).Key(kEnd).Wait(100).Key(kEnter);  // over destination entry 2
  EXPECT_EQ(Run({source, destination}), kExitCopied);
  EXPECT_EQ(titles, (std::vector<std::string>{"Select Source Entry", "Select Destination Entry"}));
  EXPECT_EQ(ReadBytes(destination).size(), 2u * kScreenRecordSize);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 2), sourceRecords[1]);
  ExpectClearedToLightGreyOnBlack();
}

// A file that does not exist has no entries to choose from, so the destination list is skipped and
// the record becomes the whole of the new file. End picks the last source entry, the fourth, which
// is sourceRecords[3].
TEST_F(TransferProgramOnScreenTest, AMissingDestinationIsAppendedToWithoutItsList) {
  const std::string created = folder / "new.dat";
  console.WaitFromNow(kPersonsPauseMs).Key(kEnd).Key(kEnter);
  EXPECT_EQ(Run({source, created}), kExitCopied);
  EXPECT_EQ(titles, std::vector<std::string>{"Select Source Entry"});
  EXPECT_EQ(ReadBytes(created), sourceRecords[3]);
}

// -noAppend takes the append choice out of the list, but it does not overrule a 0 given on the
// command line. With that value known, only the source list is shown.
TEST_F(TransferProgramOnScreenTest, DestEntryZeroAppendsEvenWithNoAppend) {
  console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
  EXPECT_EQ(Run({source, destination, "-destEntry", "0", "-noAppend"}), kExitCopied);
  EXPECT_EQ(titles, std::vector<std::string>{"Select Source Entry"});
  EXPECT_EQ(EntryOf(ReadBytes(destination), 3), sourceRecords[0]);
}

// In the destination list the letter alone would append, as in NoArgumentsAskForEverythingInOrder.
// Here it must do nothing and leave the list open for Esc; otherwise the run would report a copy
// and the file would hold three records.
TEST_F(TransferProgramOnScreenTest, NoAppendHidesTheAppendChoice) {
  console.WaitFromNow(kPersonsPauseMs).Key(kLetterA).Key(kEnter);
  console.Wait(kPersonsPauseMs).Key(kLetterA).Key(kEsc);
  EXPECT_EQ(Run({source, destination, "-nA"}), kExitNothingCopied);
  EXPECT_EQ(ReadBytes(destination).size(), 2u * kScreenRecordSize);
}

// There is nothing to overwrite and appending is ruled out, so no choice is left. The run must
// find this out before it opens the destination, or an empty new.dat would stay behind.
TEST_F(TransferProgramOnScreenTest, NoAppendWithAMissingDestinationStopsWithAMessage) {
  const std::string missing = folder / "new.dat";
  console.WaitFromNow(kPersonsPauseMs).Key(kEnter).Key(kEnter);  // the source entry, then the message
  EXPECT_EQ(Run({source, missing, "-noAppend"}), kExitNothingCopied);
  EXPECT_FALSE(fs::exists(missing));
}

// One key for each dialog in turn, the last of them Esc, and the titles expected up to that point.
struct CancelCase {
  const char* what;
  std::vector<std::uint16_t> keys;
  std::vector<std::string> titles;
};

// GoogleTest prints a parameter with this operator, so a failing case is named by its description
// and not by a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.what; }

class TransferProgramCancelTest : public TransferProgramOnScreenTest,
                                  public ::testing::WithParamInterface<CancelCase> {};

// Each key comes after a person's pause. A choice that follows too soon on the last one is ignored
// by the destination list, as ADoubleChoiceOnTheSourceListLeavesTheDestinationListWaiting shows.
TEST_P(TransferProgramCancelTest, StopsTheRunWithoutTouchingTheDestination) {
  for (std::uint16_t word : GetParam().keys) console.WaitFromNow(kPersonsPauseMs).Key(word);
  const auto before = ReadBytes(destination);
  EXPECT_EQ(Run({source, destination}), kExitNothingCopied);
  EXPECT_EQ(titles, GetParam().titles);
  EXPECT_EQ(ReadBytes(destination), before);
  ExpectClearedToLightGreyOnBlack();
}

INSTANTIATE_TEST_SUITE_P(Steps, TransferProgramCancelTest,
                         ::testing::Values(CancelCase{"the source list", {kEsc}, {"Select Source Entry"}},
                                           CancelCase{"the destination list",
                                                      {kEnter, kEsc},
                                                      {"Select Source Entry", "Select Destination Entry"}}));

// The lowest source entry is 1, but the lowest destination entry is 0, which appends. So 0 opens
// the list for the source, while the destination needs -1 to do so. Text that is no number is
// treated like a value that is too low, and "-3" after -sE is read as its value, not as another
// option.
TEST_F(TransferProgramOnScreenTest, EntriesBelowTheirLowestValueAreAskedFor) {
  const std::vector<std::pair<std::vector<std::string_view>, const char*>> cases = {
      {{"-sE", "abc", "-dE", "1"}, "Select Source Entry"},
      {{"-sE", "0", "-dE", "1"}, "Select Source Entry"},
      {{"-sE", "-3", "-dE", "1"}, "Select Source Entry"},
      {{"-sE", "2", "-dE", "-1"}, "Select Destination Entry"},
  };
  for (const auto& [options, title] : cases) {
    // The first three cases show the same title. Without the clearing, the callback would take the
    // second as a repeat of the first, and the check could pass on a title left from the round
    // before.
    titles.clear();
    console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
    std::vector<std::string_view> arguments = {source, destination};
    arguments.insert(arguments.end(), options.begin(), options.end());
    EXPECT_EQ(Run(arguments), kExitCopied);
    EXPECT_EQ(titles, std::vector<std::string>{title});
  }
}

// The source is settled completely, file and entry, before the destination is asked for. The last
// key appends by itself, with no Enter after it, and source entry 4 becomes destination entry 3.
TEST_F(TransferProgramOnScreenTest, NoArgumentsAskForEverythingInOrder) {
  TypeFileName(source);
  console.WaitFromNow(kPersonsPauseMs).Key(kEnd).Key(kEnter);  // source entry 4
  TypeFileName(destination);
  console.WaitFromNow(kPersonsPauseMs).Key(0x1E61);  // append
  EXPECT_EQ(Run({}), kExitCopied);
  EXPECT_EQ(titles, (std::vector<std::string>{"Source File Name:", "Select Source Entry",
                                              "Destination File Name:", "Select Destination Entry"}));
  EXPECT_EQ(EntryOf(ReadBytes(destination), 3), sourceRecords[3]);
  ExpectClearedToLightGreyOnBlack();
}

// With -capture the caller's picture is the background of the run. The script goes through the
// first browser and the source list and cancels in the second browser, so that browser opens after
// another dialog has drawn on the screen.
TEST_F(TransferProgramOnScreenTest, EachDialogPutsTheCleanCopyBackFirst) {
  PaintCallerScreen(console);
  const ScreenBuffer callers = console.Screen().cells;
  // The browser restores what it covered; so a clean stage shows around its window.
  std::vector<bool> cleanAroundBrowser;
  console.OnPresent([&](const ScreenModel& screen) {
    if (DialogOf(screen).ends_with("File Name:")) {
      // The range ends where row 4 begins, so it covers the rows above the browser's window.
      // Anything a former dialog left there makes the comparison false.
      cleanAroundBrowser.push_back(
          std::equal(screen.cells.begin(), screen.cells.begin() + CellOffset(1, 4), callers.begin()));
    }
  });
  TypeFileName(source);
  console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
  console.WaitFromNow(kPersonsPauseMs).Key(kEsc);
  EXPECT_EQ(Run({"-capture"}), kExitNothingCopied);
  // all_of is true for an empty vector, so without this check the test would pass even if no
  // browser had been seen.
  ASSERT_FALSE(cleanAroundBrowser.empty());
  EXPECT_TRUE(std::ranges::all_of(cleanAroundBrowser, [](bool clean) { return clean; }));
  EXPECT_EQ(console.Screen().cells, callers);
}

// The script queues its steps through the fixture it is given, and titles lists the dialogs up to
// and including the one where the run stops.
struct BrowserStopCase {
  const char* what;
  std::function<void(TransferProgramOnScreenTest&)> script;
  std::vector<std::string> titles;
};

std::ostream& operator<<(std::ostream& out, const BrowserStopCase& c) { return out << c.what; }

class TransferProgramStopTest : public TransferProgramOnScreenTest,
                                public ::testing::WithParamInterface<BrowserStopCase> {};

// The script only fills the queue, so it has to run before Run({}) starts to read from it.
TEST_P(TransferProgramStopTest, StopsAtThatDialog) {
  GetParam().script(*this);
  const auto before = ReadBytes(destination);
  EXPECT_EQ(Run({}), kExitNothingCopied);
  EXPECT_EQ(titles, GetParam().titles);
  EXPECT_EQ(ReadBytes(destination), before);
  ExpectClearedToLightGreyOnBlack();
}

// The lambdas take auto&, and std::function calls them with the fixture. They can use console,
// source and TypeFileName because those members are public. Enter on an empty name line ends the
// run just as Esc does.
INSTANTIATE_TEST_SUITE_P(
    NoArguments, TransferProgramStopTest,
    ::testing::Values(BrowserStopCase{"cancel in the source browser",
                                      [](auto& run) { run.console.WaitFromNow(kPersonsPauseMs).Key(kEsc); },
                                      {"Source File Name:"}},
                      BrowserStopCase{"an empty name line",
                                      [](auto& run) { run.console.WaitFromNow(kPersonsPauseMs).Key(kEnter); },
                                      {"Source File Name:"}},
                      BrowserStopCase{"cancel in the source list",
                                      [](auto& run) {
                                        run.TypeFileName(run.source);
                                        run.console.WaitFromNow(kPersonsPauseMs).Key(kEsc);
                                      },
                                      {"Source File Name:", "Select Source Entry"}},
                      BrowserStopCase{"cancel in the destination browser",
                                      [](auto& run) {
                                        run.TypeFileName(run.source);
                                        run.console.WaitFromNow(kPersonsPauseMs).Key(kEnter).Wait(100).Key(kEsc);
                                      },
                                      {"Source File Name:", "Select Source Entry", "Destination File Name:"}},
                      BrowserStopCase{"cancel in the destination list",
                                      [](auto& run) {
                                        // To reach the fourth dialog the three before it must be
                                        // answered, in the order in which the program opens them.
                                        run.TypeFileName(run.source);
                                        run.console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
                                        run.TypeFileName(run.destination);
                                        run.console.WaitFromNow(kPersonsPauseMs).Key(kEsc);
                                      },
                                      {"Source File Name:", "Select Source Entry",
                                       "Destination File Name:", "Select Destination Entry"}}));

// Entry numbers are 16 bits wide: 65541 is 65536 + 5, so 5 is left, and the source has only four
// entries. The number is above the lowest value, so no list opens and the failure comes from the
// copy.
TEST_F(TransferProgramOnScreenTest, AFailedTransferShowsItsMessageAndExitsWithTwo) {
  console.Key(kEnter);
  EXPECT_EQ(Run({source, destination, "-sE", "65541", "-dE", "0"}), kExitNothingCopied);  // entry 5 of 4
  // The one queued Enter has been used up, which shows that the message box was there and waited
  // for a key.
  EXPECT_EQ(console.PendingSteps(), 0u);
  ExpectClearedToLightGreyOnBlack();
}

// The source list's OK chosen twice in quick succession: the second choice reaches the
// destination list as it appears and must not overwrite entry 1 unseen.
TEST_F(TransferProgramOnScreenTest, ADoubleChoiceOnTheSourceListLeavesTheDestinationListWaiting) {
  const std::vector<std::uint8_t> before = ReadBytes(destination);
  // The same double choice by mouse and by keyboard: two clicks 200 ms apart on one spot, then two
  // Enters 150 ms apart. If the destination list took the second one, it would accept its first
  // entry and overwrite it.
  const std::function<void()> doubleChoices[] = {
      [&] { console.WaitFromNow(kPersonsPauseMs).Click(67, 7).Wait(200).Click(67, 7); },
      [&] { console.WaitFromNow(kPersonsPauseMs).Key(kEnter).Wait(150).Key(kEnter); },
  };
  for (const auto& doubleChoice : doubleChoices) {
    titles.clear();
    doubleChoice();
    console.Wait(2000).Key(kEsc);  // the destination list was still there to be cancelled
    // The result can only be "nothing copied" if the list ignored the hurried choice and was still
    // open for the Esc two seconds later.
    EXPECT_EQ(Run({source, destination}), kExitNothingCopied);
    EXPECT_EQ(titles, (std::vector<std::string>{"Select Source Entry", "Select Destination Entry"}));
    EXPECT_EQ(ReadBytes(destination), before);
  }
}

// A bad source entry should be reported before the user spends effort on choosing a destination.
// The cases leave the destination file open, leave its entry open, or take an entry from a source
// that has none.
TEST_F(TransferProgramOnScreenTest, ASourceEntryThatIsNotThereIsReportedBeforeAnyDestinationDialog) {
  const std::string empty = folder / "empty.dat";
  WriteScreenFile(empty, {});
  struct Case {
    const char* what;
    std::vector<std::string_view> arguments;
  };
  const Case cases[] = {
      {"before the destination browser", {source, "-sE", "5"}},
      {"before the destination list", {source, destination, "-sE", "40"}},
      {"an empty source chosen in its list", {empty, destination}},
  };
  for (const Case& c : cases) {
    titles.clear();
    // The first two cases give the source entry and open no list, so there one Enter already
    // closes the message and the other is spare. The empty source needs both.
    console.WaitFromNow(kPersonsPauseMs).Key(kEnter);  // OK in the source list, where there is one
    console.Wait(kPersonsPauseMs).Key(kEnter);         // the message box
    bool messageShown = false;
    // The box is gone by the time Run returns, so the flag remembers that it was seen in some
    // picture. The callback refers to this round's messageShown and must therefore be set again in
    // each round. It also keeps the titles, with the same rule against repeats as in SetUp.
    console.OnPresent([&](const ScreenModel& screen) {
      const std::string title = DialogOf(screen);
      if (!title.empty() && (titles.empty() || titles.back() != title)) titles.push_back(title);
      messageShown =
          messageShown || RowText(screen, 1, 80, 13).find("SOURCE ENTRY DOES NOT EXIST") != std::string::npos;
    });
    EXPECT_EQ(Run(c.arguments), kExitNothingCopied) << c.what;
    EXPECT_TRUE(messageShown) << c.what;
    // The source list's title may be here or not, depending on the case; what must not appear is a
    // title that names the destination.
    for (const std::string& title : titles) EXPECT_EQ(title.find("Destination"), std::string::npos) << c.what;
  }
  EXPECT_EQ(ReadBytes(destination).size(), 2u * kScreenRecordSize);
}

// The cells must match in full, not just in a few samples. The cursor ends hidden here, whereas a
// run without -capture leaves it in its normal shape.
TEST_F(TransferProgramOnScreenTest, WithCaptureTheCallersScreenIsPutBackAtTheEnd) {
  PaintCallerScreen(console);
  const ScreenBuffer callers = console.Screen().cells;
  console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
  console.Wait(kPersonsPauseMs).Key(kEnter);
  EXPECT_EQ(Run({"-capture", source, destination}), kExitCopied);
  EXPECT_EQ(console.Screen().cells, callers);
  EXPECT_EQ(console.Screen().cursorShape, CursorShape::Hidden);
}

// The single Enter closes the message box, yet its text stays on the screen afterwards. The corner
// cell, outside the box, must still hold the caller's letter and attribute, which shows that the
// screen was not cleared.
TEST_F(TransferProgramOnScreenTest, WithCaptureAFailureLeavesItsMessageOverTheCallersScreen) {
  PaintCallerScreen(console);
  const ScreenBuffer callers = console.Screen().cells;
  console.Key(kEnter);
  EXPECT_EQ(Run({"-c", folder / "none.dat", destination, "-sE", "1", "-dE", "1"}), kExitNothingCopied);
  EXPECT_EQ(console.Text(27, 13, 26), "UNABLE TO OPEN SOURCE FILE");
  EXPECT_EQ(console.Character(1, 1), callers[CellOffset(1, 1)]);
  EXPECT_EQ(console.Attribute(1, 1), callers[CellOffset(1, 1) + 1]);
}

// Options take effect in the order they are read: -mouseX before -HELP still moves the pointer.
// What follows is not carried out, although it would be a complete copy. The option is accepted in
// capitals, and showing the help counts as success.
TEST_F(TransferProgramOnScreenTest, HelpPrintsTheTextAfterEarlierOptionsAndTouchesNothing) {
  PaintCallerScreen(console);
  const ScreenBuffer callers = console.Screen().cells;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"-mouseX", "5", "-c", "-HELP", source, destination, "-sE", "1", "-dE", "0"}), kExitCopied);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), kHelpText);
  EXPECT_EQ(GetMouseColumn(), 5);
  EXPECT_EQ(console.Screen().cells, callers);
  EXPECT_EQ(ReadBytes(destination).size(), 2u * kScreenRecordSize);
}

// Cancelling at the first list is enough, since the pointer is placed before any dialog. The two
// coordinates are given in reverse order and with different short names.
TEST_F(TransferProgramOnScreenTest, ThePointerStartsWhereTheOptionsPutIt) {
  console.WaitFromNow(kPersonsPauseMs).Key(kEsc);
  Run({"-mY", "20", "-X", "70", source, destination});
  EXPECT_EQ(GetMouseColumn(), 70);
  EXPECT_EQ(GetMouseRow(), 20);
}

// A successful copy says nothing at all, so scripts that watch the standard error see no output.
TEST_F(TransferProgramTest, WithoutATerminalAllFourValuesCopy) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({source, destination, "-sE", "4", "-dE", "1"}), kExitCopied);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(EntryOf(ReadBytes(destination), 1), sourceRecords[3]);
}

TEST_F(TransferProgramTest, WithoutATerminalAFailureGoesToTheStandardError) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({source, folder / "no/folder.dat", "-sE", "1", "-dE", "0"}), kExitNothingCopied);
  // Named as the system writes its paths: on Windows with backslashes, whatever was typed.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "screenxfer: UNABLE TO OPEN DESTINATION FILE: " + Utf8OfPath(folder.Path() / "no" / "folder.dat") +
                ": No such file or directory\n");
}

// Both files lie in the locked folder, yet the message names the source, because that is the one
// the program gets to first. ExpectSaidAndNothingCopied gives up the lock at the end of its round,
// so the journal case meets none. Its journal is five records long beside a destination of two,
// and its length alone is the reason given.
TEST_F(TransferProgramTest, WithoutATerminalALockOrAJournalThatIsNotTrustedIsSaidAndNothingCopied) {
  const std::string journal = destination + kJournalSuffix;
  const SaidCase cases[] = {
      {"a lock", [&] { return std::optional<HeldFolderLock>(std::in_place, Utf8OfPath(folder.Path())); },
       "screenxfer: FILE IS IN USE: " + source + ": in use by another program\n"},
      {"a journal longer than any of this file",
       [&] {
         WriteBytes(journal, std::vector<std::uint8_t>(std::size_t{5} * kScreenRecordSize));
         return std::optional<HeldFolderLock>();
       },
       "screenxfer: UNTRUSTED JOURNAL: " + destination + ": journal " + journal +
           " not used: too long to be a journal\n"},
  };
  ExpectSaidAndNothingCopied(cases);
}

TEST_F(TransferProgramOnScreenTest, ALockKeptElsewhereIsShownInAMessageBox) {
  const ShortLockWait shortWait;
  const HeldFolderLock held(Utf8OfPath(folder.Path()));
  console.Key(kEnter);
  EXPECT_EQ(Run({"-c", source, destination, "-sE", "1", "-dE", "1"}), kExitNothingCopied);
  // The text is centred on the 80 columns: (80 - 14) / 2 = 33 is the starting column for these 14
  // characters. The longer message about the source file has 26 and so starts in column 27.
  EXPECT_EQ(console.Text(33, 13, 14), "FILE IS IN USE");
  EXPECT_EQ(ReadBytes(destination), Concatenated(destinationRecords));
}

// Sent as it is, an escape byte in a name could make the terminal carry out a command. Each such
// byte must come out as four visible characters, so 0x1B is written as a backslash, x, 1 and b.
// This holds for file names and for unknown options alike.
TEST_F(TransferProgramTest, NamesOnTheStandardErrorHaveTheirControlCharactersEscaped) {
  // Joining an empty name to a path adds the closing separator, in the system's own form.
  const std::string here = Utf8OfPath(folder.Path() / "");
  const std::string named = here + "\x1b]0;owned\x07.dat";
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{named, destination, "-sE", "1", "-dE", "1"},
       "screenxfer: UNABLE TO OPEN SOURCE FILE: " + here + "\\x1b]0;owned\\x07.dat: " + kControlCharacterNameReason +
           "\n"},
      {{"-\x1b[2J"}, "screenxfer: unknown option -\\x1b[2J (see -help)\n"},
  };
  for (const auto& [arguments, said] : cases) {
    ::testing::internal::CaptureStderr();
    Run(arguments);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
  }
}

// The program looks for the values in a fixed order: source file, source entry, destination file,
// destination entry. It names only the first one it lacks, so an empty command line complains
// about the source file alone, and the third case about the file and not the entry that is missing
// too.
TEST_F(TransferProgramTest, WithoutATerminalAMissingValueIsNotAskedFor) {
  const std::vector<std::pair<std::vector<std::string_view>, const char*>> cases = {
      {{}, "source file"},
      {{source, destination, "-dE", "0"}, "source entry"},
      {{source, "-sE", "1"}, "destination file"},
      {{source, destination, "-sE", "1"}, "destination entry"},
  };
  for (const auto& [arguments, missing] : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(arguments), kExitNothingCopied);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("screenxfer: the ") + missing + " is not given and there is no terminal to ask for it\n");
  }
  EXPECT_EQ(ReadBytes(destination).size(), 2u * kScreenRecordSize);
}

TEST_F(TransferProgramTest, ScreensThatCannotBeAllocatedAreFatal) {
  // EXPECT_EXIT runs the block in a child process, so the redirected output and the armed failure
  // do not reach other tests. It compares the text with the child's standard error only; dup2
  // sends the standard output there as well, so the message is found on either stream.
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ArmAllocationFailure(AllocationSite("main", "screens"));
        Run({source, destination});
      },
      ::testing::ExitedWithCode(1), "ERROR: unable to allocate memory for screens in main");
}

}  // namespace
