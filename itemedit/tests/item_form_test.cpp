// The form as the screen shows it, drawn from records without any input.
#include "item_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "item_files.h"

namespace {

// Captions stand on background 4 and values on background 0. A disabled field keeps its background
// and changes its foreground, 14 to 6 for a caption and 15 to 8 for a value.
constexpr std::uint8_t kCaptionOn = MakeAttribute(14, 4);
constexpr std::uint8_t kCaptionOff = MakeAttribute(6, 4);
constexpr std::uint8_t kValueOn = MakeAttribute(15, 0);
constexpr std::uint8_t kValueOff = MakeAttribute(8, 0);

// Stores a text the way a record holds it: the length byte first, then the characters from the
// next byte on. Nothing is cut to the field's room, so a text that is too long runs into the bytes
// after it, and bytes past a shorter text keep their old values.
void SetText(ItemRecord& record, TextFieldLayout field, std::string_view text) {
  record[field.lengthOffset] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(field.lengthOffset + 1));
}

// Draws on a headless console whose cells the tests read back. The order of the members matters:
// console is built before the ScopedBackend that is given it and destroyed after it, and
// background and tempString exist before form receives them. A test may still fill background
// later, since form is given its address.
class ItemFormTest : public ::testing::Test {
 protected:
  HeadlessBackend console;
  ScopedBackend installed{console};
  ScreenBuffer background{};
  std::array<char, kTempStringBytes> tempString{};
  ItemForm form{&background, tempString};
  ItemRecord record{};

  // The index counts from 0 and the screen shows index + 1, so Show(98) gives item number 99.
  // Change the record first, then call this, then read the cells.
  void Show(int index = 0) {
    form.Show(record, index);
    form.Present();
  }
  std::string Text(int column, int row, int length) const { return console.Text(column, row, length); }
  std::uint8_t Attribute(int column, int row) const { return console.Attribute(column, row); }
  // The attribute over a whole run of cells, or -1 when they differ.
  int RunAttribute(int left, int right, int row) const {
    // The return type is wider than an attribute byte, so -1 equals no attribute and a mixed run
    // fails whatever colour a test expects. Both ends belong to the run.
    const std::uint8_t first = Attribute(left, row);
    for (int c = left; c <= right; ++c) {
      if (Attribute(c, row) != first) return -1;
    }
    return first;
  }
};

// Columns and rows count from 1, and both ends belong to the window. A value window covers the
// right part of its caption window: Name spans columns 18 to 62 and its value 31 to 62, so the
// caption's own text shows in the 13 cells from 18 to 30.
TEST_F(ItemFormTest, WindowsStandAtTheirRectangles) {
  struct Rect {
    FormWindow window;
    int left, top, right, bottom;
  };
  const std::vector<Rect> rects = {
      {FormWindow::kFrame, 12, 4, 69, 22},
      {FormWindow::kItemNumber, 24, 5, 57, 5},
      {FormWindow::kLast, 16, 5, 21, 5},
      {FormWindow::kNext, 60, 5, 65, 5},
      {FormWindow::kNameCaption, 18, 7, 62, 7},
      {FormWindow::kNameValue, 31, 7, 62, 7},
      {FormWindow::kDescriptionCaption, 18, 9, 62, 9},
      {FormWindow::kDescriptionValue, 31, 9, 62, 9},
      {FormWindow::kOnAttackCaption, 15, 13, 66, 13},
      {FormWindow::kOnAttackValue, 26, 13, 66, 13},
      {FormWindow::kToUseCaption, 18, 11, 62, 11},
      {FormWindow::kToUseValue, 31, 11, 62, 11},
      {FormWindow::kUseOnceBox, 15, 15, 24, 15},
      {FormWindow::kWeaponBox, 26, 15, 33, 15},
      {FormWindow::kQuestItemBox, 35, 15, 46, 15},
      {FormWindow::kArmourBox, 48, 15, 55, 15},
      {FormWindow::kSellableBox, 57, 15, 66, 15},
      {FormWindow::kGoldValueCaption, 19, 17, 41, 17},
      {FormWindow::kGoldValueValue, 31, 17, 41, 17},
      {FormWindow::kBreaksCaption, 44, 17, 62, 17},
      {FormWindow::kBreaksValue, 57, 17, 62, 17},
      {FormWindow::kWeaponPowerCaption, 19, 19, 38, 19},
      {FormWindow::kWeaponPowerValue, 33, 19, 38, 19},
      {FormWindow::kArmourDefenseCaption, 41, 19, 62, 19},
      {FormWindow::kArmourDefenseValue, 57, 19, 62, 19},
      {FormWindow::kRefLabelCaption, 16, 21, 40, 21},
      {FormWindow::kRefLabelValue, 27, 21, 40, 21},
      {FormWindow::kEditRef, 44, 21, 53, 21},
      {FormWindow::kFinished, 56, 21, 65, 21},
  };
  // Ties the table to the form's window count: with a row too few or too many the test stops
  // before it compares a rectangle.
  ASSERT_EQ(rects.size(), kFormWindowCount);
  for (const Rect& r : rects) {
    std::int8_t left, top, right, bottom;
    form.WindowOf(r.window).GetRect(left, top, right, bottom);
    // Widened to int, so that a mismatch prints four readable numbers for the whole rectangle
    // instead of characters.
    EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{r.left, r.top, r.right, r.bottom}))
        << "window " << static_cast<int>(r.window);
  }
}

TEST_F(ItemFormTest, ANewRecordShowsItsTextsAndTheDisabledColours) {
  Show();
  // The frame: inset one column, its shadow below and right.
  EXPECT_EQ(console.Character(13, 4), 201);
  EXPECT_EQ(console.Character(68, 22), 188);
  EXPECT_EQ(Attribute(12, 10), MakeAttribute(14, 4));
  // The shadow is the frame moved by two columns and one row: columns 12 to 69 become 14 to 71,
  // and rows 4 to 22 become 5 to 23. Column 13 of row 23 lies left of it and keeps the
  // background's 0.
  EXPECT_EQ(RunAttribute(14, 71, 23), 8);
  EXPECT_EQ(RunAttribute(70, 71, 5), 8);
  EXPECT_EQ(Attribute(13, 23), 0);

  // Fifteen characters in 34 cells leave 19 spare, 9 before the text and 10 after it.
  EXPECT_EQ(Text(24, 5, 34), "         Item Number: 01          ");
  EXPECT_EQ(RunAttribute(24, 57, 5), MakeAttribute(15, 1));
  EXPECT_EQ(Text(16, 5, 6), " LAST ");
  EXPECT_EQ(Text(60, 5, 6), " NEXT ");
  EXPECT_EQ(RunAttribute(16, 21, 5), MakeAttribute(1, 7));
  EXPECT_EQ(Text(18, 7, 13), "Name:        ");
  EXPECT_EQ(Text(18, 9, 13), "Description: ");
  EXPECT_EQ(Text(18, 11, 13), "To Use:      ");
  EXPECT_EQ(Text(15, 13, 11), "On Attack: ");
  EXPECT_EQ(Text(44, 17, 13), "Breaks: 1 in ");
  EXPECT_EQ(Text(41, 19, 16), "Armour Defense: ");
  EXPECT_EQ(Text(16, 21, 11), "REF Label: ");
  // One read across two buttons: columns 44 to 53, a gap of two cells, then 56 to 65.
  EXPECT_EQ(Text(44, 21, 22), " Edit REF    Finished ");
  EXPECT_EQ(Text(15, 15, 52), " Use Once   Weapon   Quest Item   Armour   Sellable ");

  // Empty texts, zero numbers.
  EXPECT_EQ(Text(31, 7, 32), std::string(32, ' '));
  // Numbers are padded with zeros, to 9 digits for gold and 4 for the other three, which leaves
  // one blank cell on either side.
  EXPECT_EQ(Text(31, 17, 11), " 000000000 ");
  EXPECT_EQ(Text(57, 17, 6), " 0000 ");
  EXPECT_EQ(Text(33, 19, 6), " 0000 ");
  EXPECT_EQ(Text(57, 19, 6), " 0000 ");

  // Always enabled; everything else disabled or clear.
  EXPECT_EQ(RunAttribute(18, 30, 7), kCaptionOn);
  EXPECT_EQ(RunAttribute(31, 62, 7), kValueOn);
  EXPECT_EQ(RunAttribute(31, 62, 9), kValueOn);
  EXPECT_EQ(RunAttribute(27, 40, 21), kValueOn);
  // A box has no caption of its own, so its whole width takes the value colours and is dim while
  // its flag is zero.
  for (const auto& [left, right, row] :
       std::vector<std::array<int, 3>>{{15, 24, 15}, {26, 33, 15}, {35, 46, 15}, {48, 55, 15}, {57, 66, 15}}) {
    EXPECT_EQ(RunAttribute(left, right, row), kValueOff) << "box at column " << left;
  }
  for (const auto& [left, right, row] : std::vector<std::array<int, 3>>{
           {31, 62, 11}, {26, 66, 13}, {31, 41, 17}, {57, 62, 17}, {33, 38, 19}, {57, 62, 19}}) {
    EXPECT_EQ(RunAttribute(left, right, row), kValueOff) << "value at " << left << "," << row;
  }
  // These captions dim together with their values, unlike the Name caption checked above.
  EXPECT_EQ(RunAttribute(18, 30, 11), kCaptionOff);
  EXPECT_EQ(RunAttribute(15, 25, 13), kCaptionOff);
}

// Each rule: what a record needs, and the caption and value cells it enables.
struct ColourRule {
  // Becomes the suffix of the test's name, so GoogleTest needs it to be unique in the suite and
  // made of letters, digits or underscores.
  const char* name;
  // A plain function pointer; the lambdas below convert to it because they capture nothing.
  void (*enable)(ItemRecord&);
  std::vector<std::array<int, 3>> captions;  // left, right, row
  std::vector<std::array<int, 3>> values;
};

class ColourRules : public ItemFormTest, public ::testing::WithParamInterface<ColourRule> {};

// Compares three pictures: the empty record, the record after the rule's change, and the empty
// record again. The listed runs must have the enabled colours, and the number of changed
// attributes must equal their total width, which exposes a colour change anywhere else.
TEST_P(ColourRules, EnableTheirCaptionsAndValuesAndNothingElse) {
  Show();
  const ScreenBuffer before = console.Screen().cells;
  GetParam().enable(record);
  Show();
  for (const auto& [left, right, row] : GetParam().captions) EXPECT_EQ(RunAttribute(left, right, row), kCaptionOn);
  for (const auto& [left, right, row] : GetParam().values) EXPECT_EQ(RunAttribute(left, right, row), kValueOn);
  int changed = 0;
  int expected = 0;
  for (const auto& runs : {GetParam().captions, GetParam().values}) {
    // Both ends count, and the runs of one rule must not overlap, or a cell would be expected
    // twice. For the weapon rule the captions give 11 + 14 and the values 41 + 6 + 8, together 80
    // cells.
    for (const auto& [left, right, row] : runs) expected += right - left + 1;
  }
  // A cell is a character byte followed by its attribute byte, so the odd offsets hold the
  // colours. Characters are left out because a rule may change them too, as breaks of -1 do.
  for (std::size_t i = 1; i < before.size(); i += 2) changed += before[i] != console.Screen().cells[i];
  EXPECT_EQ(changed, expected) << "only the rule's windows change colour";

  // With the record back to zeros, characters and colours alike must equal the first picture, so
  // nothing of the enabled state may linger.
  record = ItemRecord{};
  Show();
  EXPECT_EQ(console.Screen().cells, before) << "disabled again";
}

// The values 1, 7 and 0xFF show that a flag counts as set whenever it is not zero, and -1 shows
// the same for the breaks number. A weapon enables On Attack and Weapon Power besides its own box,
// and a REF label enables To Use.
INSTANTIATE_TEST_SUITE_P(
    Form, ColourRules,
    ::testing::Values(
        ColourRule{"weapon",
                   [](ItemRecord& r) { r[item_layout::kWeapon] = 1; },
                   {{15, 25, 13}, {19, 32, 19}},
                   {{26, 66, 13}, {33, 38, 19}, {26, 33, 15}}},
        ColourRule{
            "armour", [](ItemRecord& r) { r[item_layout::kArmour] = 7; }, {{41, 56, 19}}, {{57, 62, 19}, {48, 55, 15}}},
        ColourRule{"sellable",
                   [](ItemRecord& r) { r[item_layout::kSellable] = 0xFF; },
                   {{19, 30, 17}},
                   {{31, 41, 17}, {57, 66, 15}}},
        ColourRule{"useOnce", [](ItemRecord& r) { r[item_layout::kUseOnce] = 1; }, {}, {{15, 24, 15}}},
        ColourRule{"questItem", [](ItemRecord& r) { r[item_layout::kQuestItem] = 1; }, {}, {{35, 46, 15}}},
        // The length byte decides, not what the room holds.
        ColourRule{"refLabel",
                   [](ItemRecord& r) { r[item_layout::kRefLabel.lengthOffset] = 1; },
                   {{18, 30, 11}},
                   {{31, 62, 11}}},
        ColourRule{"negativeBreaks",
                   [](ItemRecord& r) { WriteNumber(r, item_layout::kBreaksOneIn, -1); },
                   {{44, 56, 17}},
                   {{57, 62, 17}}}),
    [](const ::testing::TestParamInfo<ColourRule>& rule) { return std::string(rule.param.name); });

// The spare cells are halved, and an odd one goes to the right. "Short" in 32 cells leaves 27, so
// 13 stand before it and it begins at column 31 + 13 = 44. Forty stars in 41 cells leave a single
// blank, at the end.
TEST_F(ItemFormTest, ValuesAreCentredInTheirWindows) {
  SetText(record, item_layout::kName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  SetText(record, item_layout::kDescription, "Short");
  SetText(record, item_layout::kOnAttack, std::string(40, '*'));
  SetText(record, item_layout::kRefLabel, "KEY");
  WriteNumber(record, item_layout::kGoldValue, 1234);
  WriteNumber(record, item_layout::kWeaponPower, 7);
  Show(98);
  EXPECT_EQ(Text(33, 5, 15), "Item Number: 99");
  EXPECT_EQ(Text(31, 7, 32), " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 ");
  EXPECT_EQ(Text(44, 9, 6), "Short ");
  EXPECT_EQ(Text(43, 9, 1), " ");
  EXPECT_EQ(Text(26, 13, 41), std::string(40, '*') + " ");
  EXPECT_EQ(Text(27, 21, 14), "     KEY      ");
  EXPECT_EQ(Text(32, 17, 9), "000001234");
  EXPECT_EQ(Text(34, 19, 4), "0007");
}

// The zero padding sets a least width, not a limit: 1000000000 takes ten of its 11 cells, and
// -32768 fills its window of 6. For -5 the sign uses one of the four places, which gives -005.
TEST_F(ItemFormTest, ValuesOutsideTheirPatternShowAllTheirCharacters) {
  WriteNumber(record, item_layout::kGoldValue, 1'000'000'000);
  WriteNumber(record, item_layout::kBreaksOneIn, -5);
  WriteNumber(record, item_layout::kWeaponPower, -32768);
  WriteNumber(record, item_layout::kArmourDefense, 10000);
  const ItemRecord stored = record;
  Show();
  EXPECT_EQ(Text(31, 17, 11), "1000000000 ");
  EXPECT_EQ(Text(57, 17, 6), " -005 ");
  EXPECT_EQ(Text(33, 19, 6), "-32768");
  EXPECT_EQ(Text(57, 19, 6), "10000 ");
  EXPECT_EQ(record, stored);
}

TEST_F(ItemFormTest, AnOversizedLengthByteShowsTheRoomOnly) {
  record = PatternRecord(3);
  // The name's length byte is at offset 0, so its room is bytes 1 to 30. They get letters from b
  // on, with a at 26 and e at 30, so that the screen text can be compared character by character.
  for (std::size_t i = 1; i <= 30; ++i) record[i] = static_cast<std::uint8_t>('a' + i % 26);
  // Far past the room of 30: the form has to stop at the room's end, or bytes of the next field
  // would show. Thirty characters in 32 cells leave one blank on each side.
  record[item_layout::kName.lengthOffset] = 200;
  const ItemRecord stored = record;
  Show();
  std::string room;
  for (std::size_t i = 1; i <= 30; ++i) room += static_cast<char>(record[i]);
  EXPECT_EQ(Text(32, 7, 30), room);
  EXPECT_EQ(Text(31, 7, 1), " ");
  EXPECT_EQ(Text(62, 7, 1), " ");
  EXPECT_EQ(record, stored);
}

TEST_F(ItemFormTest, DrawsOverTheCapturedScreenWithinTheFrameAndShadowOnly) {
  // The values run from 1 to 250 and include no zero, so a cell that was cleared differs from the
  // captured one.
  for (std::size_t i = 0; i < background.size(); ++i) background[i] = static_cast<std::uint8_t>(i % 250 + 1);
  // The cells are compared with this copy and not with background, which form can reach through
  // its pointer.
  const ScreenBuffer captured = background;
  Show();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // The rectangle around frame and shadow together. Two pairs of cells inside it belong to
      // neither: columns 12 and 13 of row 23, left of the shadow, and columns 70 and 71 of row 4,
      // above it.
      const bool covered = column >= 12 && column <= 71 && row >= 4 && row <= 23;
      const bool frameCorner = (column <= 13 && row == 23) || (column >= 70 && row == 4);
      const auto at = static_cast<std::size_t>(CellOffset(column, row));
      if (!covered || frameCorner) {
        EXPECT_EQ(console.Character(column, row), captured[at]) << column << "," << row;
        EXPECT_EQ(Attribute(column, row), captured[at + 1]) << column << "," << row;
      }
    }
  }
  // Under the shadow the captured characters stay, in dark grey.
  EXPECT_EQ(console.Character(40, 23), captured[static_cast<std::size_t>(CellOffset(40, 23))]);
  EXPECT_EQ(Attribute(40, 23), 8);
}

}  // namespace
