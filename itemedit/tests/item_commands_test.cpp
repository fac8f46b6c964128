// The form's commands, worked by mouse and keyboard on the headless console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/allocation.h"
#include "console/key_codes.h"
#include "console/lifecycle.h"
#include "console/mouse.h"
#include "dying_child.h"
#include "editor_fixture.h"
#include "files/file_operation_recorder.h"
#include "item_file.h"

namespace {

// Input is scripted before the form starts: a test queues keys, clicks and waits on the headless
// console, Run plays them, and the checks read the pictures collected and the record bytes saved.
// A script ends with Esc or a click on Finished, which closes the form and saves the current
// record. The tests that end the process run the editor in a child instead and read the files it
// leaves in the parent's folder. Click counts columns and rows from 1, MoveMouse from 0, and item
// 01 is record 0.
constexpr std::uint8_t kBoxClear = MakeAttribute(8, 0);

using ItemCommandsTest = EditorTest;

TEST_F(ItemCommandsTest, AFreshFolderGetsA99RecordFileAndTheFormShowsItem01) {
  console.Key(words::kEsc);
  EXPECT_EQ(Run(), EditorOutcome::kSaved);
  const std::vector<std::uint8_t> bytes = ReadBytes(kItemFileName);
  // 99 records of 204 bytes make 20196.
  EXPECT_EQ(bytes.size(), 20196u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 20196);
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.back().Text(33, 5, 15), "Item Number: 01");
  EXPECT_EQ(console.Text(33, 5, 15), "Item Number: 01");  // the last picture stays
}

TEST_F(ItemCommandsTest, KeysStepThroughTheItemsAndWrapAround) {
  console.Type("[").Type("]").Type("]").Key(words::kTab).Key(words::kShiftTab).Key(words::kShiftTab);
  console.Key(words::kEsc);
  Run();
  // From 01, "[" wraps to 99 and "]" back to 01; "]" and Tab go on to 02 and 03, and the two
  // Shift+Tabs return through 02 to 01.
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01", "99", "01", "02", "03", "02", "01"}));
}

TEST_F(ItemCommandsTest, AChangeSurvivesLastThenNext) {
  // "[" leaves item 01 for 99 and "]" wraps back, so the set box in the last picture has been
  // through a save and a fresh read.
  Click(28, 15).Type("[").Type("]").Key(words::kEsc);
  Run();
  EXPECT_EQ(pictures.back().ItemNumber(), "01");
  EXPECT_EQ(pictures.back().Attribute(26, 15), kBoxSet);
  EXPECT_EQ(StoredRecord(0)[item_layout::kWeapon], 1);
}

TEST_F(ItemCommandsTest, LeavingARecordSavesItWithoutAPauseForKeys) {
  Click(16, 15).Type("]").Key(words::kEsc);
  Run();
  EXPECT_EQ(StoredRecord(0)[item_layout::kUseOnce], 1);
  EXPECT_LT(console.NowMs(), 20) << "a step by key has no pause";
}

TEST_F(ItemCommandsTest, EscAndFinishedBothSave) {
  for (const bool byButton : {false, true}) {
    SCOPED_TRACE(byButton ? "Finished" : "Esc");
    // A new console for each pass, but the same folder: the second pass edits the file that the
    // first one saved.
    HeadlessBackend run;
    ScopedBackend installedRun(run);
    InitMouse();
    ShowMouse();
    QuickClick(run.Type("]"), 58, 15);
    if (byButton) {
      QuickClick(run, 60, 21);
    } else {
      run.Key(words::kEsc);
    }
    EXPECT_EQ(Run(), EditorOutcome::kSaved);
    // Esc must save the 1 and Finished the 0. If either way out skipped its save, the byte would
    // still hold the value from before that pass.
    EXPECT_EQ(StoredRecord(1)[item_layout::kSellable], byButton ? 0 : 1) << "the second run toggles it back";
  }
}

TEST_F(ItemCommandsTest, HoldingNextStepsEvery350MillisecondsAndTheReleaseDoesNot) {
  // MoveMouse(61, 4) is column 62, row 5, on NEXT. The steps fall at 0, 350 and 700 ms of the
  // hold; the one due at 1050 comes after the release at 1000, so 04 is the last item.
  console.MoveMouse(61, 4).Press().Wait(1000).Release().Key(words::kEsc);
  Run();
  std::vector<std::pair<std::string, std::int64_t>> firstShown;
  for (const Picture& p : pictures) {
    // Only the first picture of a run with the same number counts, since its time is the time of
    // the step.
    if (firstShown.empty() || firstShown.back().first != p.ItemNumber())
      firstShown.emplace_back(p.ItemNumber(), p.atMs);
  }
  ASSERT_EQ(firstShown.size(), 4u);
  EXPECT_EQ(firstShown[3].first, "04");
  EXPECT_EQ(firstShown[2].second - firstShown[1].second, 350);
  EXPECT_EQ(firstShown[3].second - firstShown[2].second, 350);
}

TEST_F(ItemCommandsTest, HoldingLastStepsBackWithTheRightButtonToo) {
  // 600 ms have room for the steps at 0 and 350 only: 01, 99, 98.
  console.MoveMouse(17, 4).Press(MouseDriver::kRight).Wait(600).Release(MouseDriver::kRight).Key(words::kEsc);
  Run();
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01", "99", "98"}));
}

TEST_F(ItemCommandsTest, AQuickTapOnLastOrNextStepsOnceAtOnce) {
  // Press and release in one read, as a touchpad or a quick hand sends them.
  Click(18, 5);
  Click(18, 5, MouseDriver::kRight);
  Click(62, 5);
  console.Key(words::kEsc);
  Run();
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01", "99", "98", "99"}));
  // All three taps together must take less than one interval of a hold.
  EXPECT_LT(pictures.back().atMs, 350) << "a tap is not paced like a hold";
}

TEST_F(ItemCommandsTest, EnterOnLastOrNextClicksWithoutStepping) {
  console.MoveMouse(61, 4).Key(words::kEnter).MoveMouse(17, 4).Key(words::kEnter).Key(words::kEsc);
  Run();
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01"}));
}

struct ToggleCase {
  const char* name;
  int column;  // 1-based, row 15
  std::size_t flagOffset;
};

class Toggles : public EditorTest, public ::testing::WithParamInterface<ToggleCase> {};

// Enter needs no new pointer position, because the click before it left the pointer on the box.
TEST_P(Toggles, ByClickByEnterByCtrlEnterAndByTheRightButton) {
  const ToggleCase& c = GetParam();
  ItemRecord record{};
  record[c.flagOffset] = 0x80;  // any non-zero byte is set; a toggle writes 0 or 1
  StoreRecord(0, record);
  Click(c.column, 15);                                      // clear
  console.Key(words::kEnter);                               // set
  console.Key(*WordForKey(PcKey::kEnter, {.ctrl = true}));  // clear
  Click(c.column, 15, MouseDriver::kRight);                 // set
  console.Key(words::kEsc);
  Run();
  std::vector<std::uint8_t> boxes;
  for (const Picture& p : pictures) {
    // Pictures that repeat the box's state are dropped, leaving the first state and the four
    // changes.
    if (boxes.empty() || boxes.back() != p.Attribute(c.column, 15)) boxes.push_back(p.Attribute(c.column, 15));
  }
  EXPECT_EQ(boxes, (std::vector<std::uint8_t>{kBoxSet, kBoxClear, kBoxSet, kBoxClear, kBoxSet}));
  ItemRecord expected{};
  // Four toggles end where they began, at set, but the byte is now 1 and no longer 0x80.
  expected[c.flagOffset] = 1;
  EXPECT_EQ(StoredRecord(0), expected);
}

INSTANTIATE_TEST_SUITE_P(Form, Toggles,
                         ::testing::Values(ToggleCase{"UseOnce", 15, item_layout::kUseOnce},
                                           ToggleCase{"Weapon", 33, item_layout::kWeapon},
                                           ToggleCase{"QuestItem", 40, item_layout::kQuestItem},
                                           ToggleCase{"Armour", 48, item_layout::kArmour},
                                           ToggleCase{"Sellable", 66, item_layout::kSellable}),
                         [](const ::testing::TestParamInfo<ToggleCase>& toggle) {
                           // The name becomes part of the test's name, where googletest takes only
                           // letters, digits and underscores, and no duplicates.
                           return std::string(toggle.param.name);
                         });

TEST_F(ItemCommandsTest, TheArrowKeysDriveThePointerSoThatEnterClicks) {
  // From column 40, row 12 to the Armour box at column 48, row 15.
  console.MoveMouse(39, 11);
  for (int i = 0; i < 3; ++i) console.Key(words::kDown);
  for (int i = 0; i < 8; ++i) console.Key(words::kRight);
  // These two pairs cancel out, so all four arrows are tried and the pointer is still on the box
  // for Enter.
  console.Key(words::kUp).Key(words::kDown).Key(words::kLeft).Key(words::kRight);
  console.Key(words::kEnter).Key(words::kEsc);
  Run();
  EXPECT_EQ(StoredRecord(0)[item_layout::kArmour], 1);
}

TEST_F(ItemCommandsTest, LettersOnAFieldAndClicksElsewhereDoNothing) {
  // With a pattern in the record, a stray edit anywhere in it would show after the save on Esc.
  ItemRecord record = PatternRecord(5);
  StoreRecord(0, record);
  console.MoveMouse(40, 6).Type("hello");
  Click(1, 1);
  Click(14, 6);
  Click(64, 17).Key(words::kEsc);
  Run();
  EXPECT_TRUE(EntryPictures().empty());
  EXPECT_EQ(StoredRecord(0), record);
}

TEST_F(ItemCommandsTest, WithoutAMouseOnlyTheKeysAct) {
  console.Mouse().SetInstalled(false);
  // Called after the driver is taken away, so that the mouse is looked for again and not found.
  InitMouse();
  Click(28, 15).Key(words::kEnter).Type("]").Key(words::kEsc);
  Run();
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(StoredRecord(0)[item_layout::kWeapon], 0);
}

TEST_F(ItemCommandsTest, TearDownDiscardsWaitingInput) {
  // Esc ends the form while the letters and the click are still queued; none of them may reach
  // whoever reads the input next.
  QuickClick(console.Key(words::kEsc).Wait(0).Type("ab").Wait(0), 28, 15);
  Run();
  EXPECT_EQ(PollKey(), 0);
  EXPECT_EQ(LeftReleaseCount(), 0);
  EXPECT_FALSE(MouseMoved());
}

TEST_F(ItemCommandsTest, ReservedAndRoomBytesSurviveEditsAndSaves) {
  ItemRecord record = PatternRecord(11);
  SetText(record, item_layout::kName, "A twenty-character n");
  SetText(record, item_layout::kOnAttack, "");
  SetText(record, item_layout::kRefLabel, "KEY");
  SetText(record, item_layout::kToUse, "x");
  SetText(record, item_layout::kDescription, "Old text");
  StoreRecord(3, record);
  console.Type("]]]");
  Click(20, 7).Key(words::kCtrlBackspace).Type("Sword").Key(words::kEnter);
  Click(28, 15);
  // Item 04 is left and reentered from both sides, so its bytes pass through several saves and
  // reads.
  Click(28, 15).Type("[").Type("]").Type("]").Type("[").Key(words::kEsc);
  Run();
  ItemRecord expected = record;
  expected[item_layout::kName.lengthOffset] = 5;
  std::copy_n("Sword", 5, expected.begin() + 1);
  // Two toggles restore the state but not the byte: a set flag of any other value comes back as 1.
  expected[item_layout::kWeapon] = FlagSet(record, item_layout::kWeapon) ? 1 : 0;  // toggled twice
  EXPECT_EQ(StoredRecord(3), expected);
  EXPECT_EQ(TextOf(StoredRecord(3), item_layout::kName), "Sword");
  const ItemRecord stored = StoredRecord(3);
  // "Sword" fills bytes 1 to 5 after the length byte; bytes 6 to 20 keep the tail of the old
  // 20-character name.
  EXPECT_EQ(std::string(stored.begin() + 6, stored.begin() + 21), "nty-character n") << "room past the length";
}

// A disk that takes no write: the saves on NEXT and on finishing both fail.
TEST_F(ItemCommandsTest, AFailedSaveKeepsTheRecordAndIsReported) {
  // An existing file, even an empty one, is not filled with blank records on opening, so the first
  // writes are those of the saves.
  WriteBytes(kItemFileName, {});
  ToggleThenSaveTwice();
  {
    FileOperationRecorder recorder;
    // Lasting, because a single failure would let the save on finishing succeed.
    recorder.Fail({.kind = FileOperationKind::kWrite, .error = ENOSPC, .lasting = true});
    EXPECT_EQ(Run(), EditorOutcome::kSaveFailed);
  }
  ExpectSaveFailuresReported();
}

// The session ends (SIGTERM) while the form waits: the record is saved and the file closed.
[[noreturn]] void EndSessionAfterToggle(HeadlessBackend& console, ScreenBuffer& background) {
  // Must come before the editor opens items.dat by its relative name, or the record would be saved
  // in a folder the parent never looks at.
  FolderForDyingChild::Enter();
  QuickClick(console.Type("]"), 28, 15);
  QuickClick(console, 16, 15);
  console.OnPresent([&console](const ScreenModel&) {
    // The signal waits until the script is used up; sent sooner, it could end the form before both
    // boxes are toggled.
    if (console.PendingSteps() == 0) EndSession(SIGTERM);
  });
  RunItemEditor(&background);
  // Reached only if the form returns by itself; status 0 then fails the parent's check.
  std::exit(0);
}

TEST_F(ItemCommandsTest, TheSessionEndingSavesTheCurrentRecord) {
  // Must outlive the EXPECT_EXIT below, whose child finds this folder through it.
  const FolderForDyingChild shared(directory.Path());
  EXPECT_EXIT(EndSessionAfterToggle(console, background), EndedBySignal(SIGTERM), "");
  ItemRecord expected{};
  expected[item_layout::kWeapon] = 1;
  expected[item_layout::kUseOnce] = 1;
  EXPECT_EQ(StoredRecord(1), expected);
}

}  // namespace

namespace {

// In a child of the test: the editor with one allocation made to fail, its output in a file.
[[noreturn]] void RunWithFailingAllocation(const char* variableName) {
  FolderForDyingChild::Enter();
  // In bytes, as the program keeps its standard streams.
  std::freopen("stdout.txt", "wb", stdout);
  // Armed last, just before the call, and for one variable of RunItemEditor, so that the failure
  // strikes there.
  ArmAllocationFailure(AllocationSite("RunItemEditor", variableName));
  ScreenBuffer background{};
  RunItemEditor(&background);
  std::exit(0);
}

TEST_F(ItemCommandsTest, AFailedAllocationIsFatalAndNamesItsVariable) {
  const FolderForDyingChild shared(directory.Path());
  // "anItem" has to come first: the passes share one folder, and the other two leave an items.dat
  // behind that would spoil its check that no file exists.
  for (const char* variable : {"anItem", "tempString", "windows"}) {
    SCOPED_TRACE(variable);
    EXPECT_EXIT(RunWithFailingAllocation(variable), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(
        [] {
          const auto b = ReadBytes("stdout.txt");
          return std::string(b.begin(), b.end());
        }(),
        std::string("\n\nERROR: unable to allocate memory for ") + variable + " in RunItemEditor\n");
    // The record buffer comes before the file: without it nothing is created.
    EXPECT_EQ(std::filesystem::exists(kItemFileName), std::string_view(variable) != "anItem");
  }
}

}  // namespace
