#pragma once
// RunItemEditor on the headless console in a fresh directory: a script of input, every picture
// the program showed, and the bytes of "items.dat" afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/us_keyboard.h"
#include "item_editor.h"
#include "item_files.h"
#include "item_record.h"
#include "testsupport/scratch_folder.h"

namespace words {
inline const std::uint16_t kEsc = *WordForKey(PcKey::kEsc, {});
inline const std::uint16_t kEnter = *WordForKey(PcKey::kEnter, {});
inline const std::uint16_t kCtrlEnter = *WordForKey(PcKey::kEnter, {.ctrl = true});
inline const std::uint16_t kTab = *WordForKey(PcKey::kTab, {});
inline const std::uint16_t kShiftTab = *WordForKey(PcKey::kTab, {.shift = true});
inline const std::uint16_t kBackspace = *WordForKey(PcKey::kBackspace, {});
inline const std::uint16_t kCtrlBackspace = *WordForKey(PcKey::kBackspace, {.ctrl = true});
inline const std::uint16_t kUp = *WordForKey(PcKey::kUp, {});
inline const std::uint16_t kDown = *WordForKey(PcKey::kDown, {});
inline const std::uint16_t kLeft = *WordForKey(PcKey::kLeft, {});
inline const std::uint16_t kRight = *WordForKey(PcKey::kRight, {});
}  // namespace words

// A toggle box that is set.
inline constexpr std::uint8_t kBoxSet = MakeAttribute(15, 0);

struct Picture {
  std::int64_t atMs;
  ScreenModel screen;

  std::string Text(int column, int row, int length) const;
  std::uint8_t Attribute(int column, int row) const;
  std::string ItemNumber() const { return Text(46, 5, 2); }
};

// Press and release at the same moment: a click between two polls. (A release that comes a
// moment later leaves the button held meanwhile, and the form, which polls without a pause,
// would see a hold on every pass while the virtual clock stands still.)
HeadlessBackend& QuickClick(HeadlessBackend& console, int column, int row,
                            MouseDriver::Button button = MouseDriver::kLeft);

// Each item number in the order the pictures showed it.
std::vector<std::string> ItemNumbersShown(const std::vector<Picture>& pictures);

void SetText(ItemRecord& record, TextFieldLayout field, std::string_view text);
std::string TextOf(const ItemRecord& record, TextFieldLayout field);

class EditorTest : public ::testing::Test {
 protected:
  InScratchFolder directory;
  HeadlessBackend console;
  ScopedBackend installed{console};
  ScreenBuffer background{};
  std::vector<Picture> pictures;

  void SetUp() override;
  // items.dat with 99 records, record index being the given one and the others zero.
  static void StoreRecord(int index, const ItemRecord& record);
  static ItemRecord StoredRecord(int index);
  // Runs the form; the screen it leaves is the last of the pictures.
  EditorOutcome Run();
  HeadlessBackend& Click(int column, int row, MouseDriver::Button button = MouseDriver::kLeft) {
    return QuickClick(console, column, row, button);
  }
  // The pictures shown while an entry field was open (the text cursor is only shown there).
  std::vector<Picture> EntryPictures() const;

  // For the tests of saves that fail on an empty items.dat: the Weapon box toggled, then NEXT and
  // finishing, each failure report answered.
  void ToggleThenSaveTwice();
  // Both failures reported in their box, the record still shown, the change kept, nothing saved.
  void ExpectSaveFailuresReported() const;
};
