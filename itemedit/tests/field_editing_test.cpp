// Editing the form's fields in place: where the entry field stands, what it takes, what is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "field_editor.h"
#include "form_fields.h"

namespace {

// entryLeft, row and size describe the open entry field: its first column, its row and how many
// characters it takes. Its value window starts one column further left.
struct FieldCase {
  const char* name;
  int clickColumn, clickRow;  // somewhere on the caption or the value window
  int entryLeft, row, size;
  bool digitsOnly;
};

class FieldEditors : public EditorTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  // The field whose value window starts one column left of the case's entry field.
  const FormField& Field() const {
    // Found by position, not by index: Name's 32 and 7 match the window with left 31 and top 7. A
    // case has to match a value window of the form, or there is no field to return.
    const FieldCase& c = GetParam();
    return *std::ranges::find_if(FormFields(), [&](const FormField& field) {
      const WindowPlacement& value = FormLayout()[IndexOf(field.value)];
      return value.left == c.entryLeft - 1 && value.top == c.row;
    });
  }
};

// Clicks fall on both sides: Name's column 18 is left of its entry field at 32, while
// Description's 40 is within its columns 32 to 61.
const FieldCase kCases[] = {
    {"Name", 18, 7, 32, 7, 30, false},          {"Description", 40, 9, 32, 9, 30, false},
    {"ToUse", 62, 11, 32, 11, 30, false},       {"OnAttack", 15, 13, 27, 13, 40, false},
    {"RefLabel", 30, 21, 28, 21, 12, false},    {"GoldValue", 19, 17, 32, 17, 9, true},
    {"Breaks", 62, 17, 58, 17, 4, true},        {"WeaponPower", 33, 19, 34, 19, 4, true},
    {"ArmourDefense", 41, 19, 58, 19, 4, true},
};

// Starts from "ab" (or 12), types past the field's size, and takes what fits.
TEST_P(FieldEditors, OpenOverTheValueAndTakeUpToTheirSize) {
  const FieldCase& c = GetParam();
  const FormField& field = Field();
  ItemRecord record{};
  if (field.kind == FormField::Kind::kText) {
    // Capitals, because the ref label is stored in capitals and lower case would not compare equal
    // afterwards.
    SetText(record, field.text, "AB");
  } else {
    WriteNumber(record, field.number, 12);
  }
  StoreRecord(0, record);
  const char typed = c.digitsOnly ? '7' : 'Q';
  // The two characters already there make this four too many: Breaks starts as 12, gets six 7s and
  // keeps 1277. The keys are queued now and used once Run starts.
  Click(c.clickColumn, c.clickRow).Type(std::string(static_cast<std::size_t>(c.size + 2), typed));
  console.Key(words::kEnter).Key(words::kEsc);
  Run();

  const std::vector<Picture> entry = EntryPictures();
  ASSERT_FALSE(entry.empty()) << "no entry field opened";
  const std::string initial = c.digitsOnly ? "12" : "AB";
  // The first picture with the text cursor on shows the field just opened, still with its old
  // value; the last one shows it filled, before Enter closes it.
  const Picture& opened = entry.front();
  EXPECT_EQ(opened.Text(c.entryLeft, c.row, c.size), initial + std::string(static_cast<std::size_t>(c.size - 2), ' '));
  EXPECT_EQ(opened.screen.cursorColumn, c.entryLeft + 2);
  EXPECT_EQ(opened.screen.cursorRow, c.row);
  for (int column = c.entryLeft; column < c.entryLeft + c.size; ++column) {
    EXPECT_EQ(opened.Attribute(column, c.row), MakeAttribute(15, 0)) << "column " << column;
  }
  const std::string full = initial + std::string(static_cast<std::size_t>(c.size - 2), typed);
  const Picture& filled = entry.back();
  EXPECT_EQ(filled.Text(c.entryLeft, c.row, c.size), full);
  EXPECT_EQ(filled.screen.cursorColumn, c.entryLeft + c.size) << "the cursor stands right of a full field";

  const ItemRecord stored = StoredRecord(0);
  if (field.kind == FormField::Kind::kText) {
    EXPECT_EQ(TextOf(stored, field.text), full);
  } else {
    // The longest number has nine digits, 127777777 for the gold value, which fits an int.
    EXPECT_EQ(ReadNumber(stored, field.number), std::stoi(full));
  }
}

INSTANTIATE_TEST_SUITE_P(Form, FieldEditors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase>& field) {
                           // The name becomes part of the test's name, so it has to be unique and
                           // made of letters, digits or underscores.
                           return std::string(field.param.name);
                         });

using FieldEditingTest = EditorTest;

TEST_F(FieldEditingTest, NumberFieldsTakeDigitsOnlyAndAnEmptiedOneStoresZero) {
  ItemRecord record{};
  WriteNumber(record, item_layout::kGoldValue, 555);
  WriteNumber(record, item_layout::kArmourDefense, 31);
  WriteNumber(record, item_layout::kBreaksOneIn, 42);
  StoreRecord(0, record);
  // Letters, signs, the point and the space are ignored, which leaves 12345; the field takes four
  // characters, so 1234 is stored.
  Click(33, 19).Key(words::kCtrlBackspace).Type("1a-2.3 4x5").Key(words::kEnter);  // weapon power
  Click(35, 17).Key(words::kCtrlBackspace).Key(words::kEnter);                     // gold value
  Click(60, 19).Key(words::kBackspace).Key(words::kBackspace).Key(words::kEnter);  // armour
  // The first Esc drops the typed 9 and keeps 42; the second leaves the form.
  Click(50, 17).Type("9").Key(words::kEsc).Key(words::kEsc);                       // breaks, undone
  Run();
  const ItemRecord stored = StoredRecord(0);
  EXPECT_EQ(ReadNumber(stored, item_layout::kWeaponPower), 1234);
  EXPECT_EQ(ReadNumber(stored, item_layout::kGoldValue), 0);
  EXPECT_EQ(ReadNumber(stored, item_layout::kArmourDefense), 0);
  EXPECT_EQ(ReadNumber(stored, item_layout::kBreaksOneIn), 42);
}

// Pasted text is text: "]" in it does not step to the next record, and a paste on the form
// outside a field does nothing.
TEST_F(FieldEditingTest, APasteIsTextInAFieldAndNothingOnTheForm) {
  Click(18, 7).Paste("ab]cd").Key(words::kEnter);                                 // name
  Click(62, 17).Key(words::kCtrlBackspace).Paste("12]34567").Key(words::kEnter);  // breaks: digits, up to its size
  console.Paste("]][x").Key(words::kEsc);
  Run();
  const ItemRecord stored = StoredRecord(0);
  EXPECT_EQ(TextOf(stored, item_layout::kName), "ab]cd");
  EXPECT_EQ(ReadNumber(stored, item_layout::kBreaksOneIn), 1234);
  // Checked on every picture, since a "]" taken as a command would show 02 even if a later "["
  // went back.
  EXPECT_TRUE(std::ranges::all_of(pictures, [](const Picture& p) { return p.ItemNumber() == "01"; }));
}

TEST_F(FieldEditingTest, RefLabelIsStoredInCapitalsAndAnEmptyOneGreysToUse) {
  Click(20, 21).Type("potion-1b").Key(words::kEnter);
  console.Type("]").Type("[");
  Click(20, 21).Key(words::kCtrlBackspace).Key(words::kEnter).Key(words::kEsc);
  Run();
  std::vector<std::string> labels;
  std::vector<std::uint8_t> toUse;
  for (const Picture& p : pictures) {
    // An open entry field shows half-typed labels, which would add entries to the list.
    if (p.screen.cursorShape == CursorShape::Normal) continue;
    if (labels.empty() || labels.back() != p.Text(28, 21, 12)) labels.push_back(p.Text(28, 21, 12));
    if (toUse.empty() || toUse.back() != p.Attribute(18, 11)) toUse.push_back(p.Attribute(18, 11));
  }
  const std::string blank(12, ' ');
  // Item 01, item 02 and back: the label was saved when the record was left.
  EXPECT_EQ(labels, (std::vector<std::string>{blank, " POTION-1B  ", blank, " POTION-1B  ", blank}));
  const std::uint8_t off = MakeAttribute(6, 4);
  const std::uint8_t on = MakeAttribute(14, 4);
  // The caption follows the label: off while it is empty, as it also is on item 02, and on while
  // there is one.
  EXPECT_EQ(toUse, (std::vector<std::uint8_t>{off, on, off, on, off}));
  const ItemRecord stored = StoredRecord(0);
  EXPECT_EQ(stored[item_layout::kRefLabel.lengthOffset], 0);
  // Emptying the field sets the length byte to 0 and leaves the nine bytes 92 to 100 in place.
  EXPECT_EQ(std::string(stored.begin() + 92, stored.begin() + 101), "POTION-1B") << "room kept";
}

TEST_F(FieldEditingTest, A40CharacterOnAttackIsEnteredAndThenShownCentred) {
  const std::string text = "Burns the foe for 1d6 and sets it afire!";
  ASSERT_EQ(text.size(), 40u);
  Click(20, 13).Type(text).Key(words::kEnter).Key(words::kEsc);
  Run();
  EXPECT_EQ(EntryPictures().back().Text(27, 13, 40), text);
  // The closed value is drawn from column 26, one left of where the entry field put it, and the
  // spare column is on the right.
  EXPECT_EQ(pictures.back().Text(26, 13, 41), text + " ");
  EXPECT_EQ(TextOf(StoredRecord(0), item_layout::kOnAttack), text);
}

// Values no entry field can hold come back exactly, unless the user changes the text.
TEST_F(FieldEditingTest, UnrepresentableValuesSurviveAnUntouchedEdit) {
  ItemRecord record = PatternRecord(21);
  record[item_layout::kName.lengthOffset] = 200;                         // larger than the room
  SetText(record, item_layout::kDescription, std::string("ab\0cd", 5));  // a zero byte in the text
  WriteNumber(record, item_layout::kGoldValue, 1'000'000'000);
  // Opens as 3276: the sign goes and five digits are cut to the field's four. Gold's ten digits
  // are likewise cut to nine.
  WriteNumber(record, item_layout::kWeaponPower, -32768);
  WriteNumber(record, item_layout::kArmourDefense, 10000);
  StoreRecord(0, record);
  Click(20, 7).Key(words::kEsc);
  // Esc and Enter are both tried: Enter on an unchanged text must keep the stored value, not write
  // the shortened one.
  Click(20, 7).Key(words::kEnter);
  Click(20, 9).Key(words::kEnter);
  Click(20, 17).Key(words::kEsc);
  Click(20, 17).Key(words::kEnter);
  Click(20, 19).Key(words::kEnter);
  Click(45, 19).Key(words::kEnter);
  // Stepping away and back gives the form another chance to store a shortened value.
  console.Type("]").Type("[").Key(words::kEsc);
  Run();
  EXPECT_EQ(StoredRecord(0), record);
  // Shown as far as the field goes.
  const std::vector<Picture> entry = EntryPictures();
  ASSERT_FALSE(entry.empty());
  EXPECT_TRUE(std::ranges::any_of(entry, [](const Picture& p) { return p.Text(32, 17, 9) == "100000000"; }));
  EXPECT_TRUE(std::ranges::any_of(entry, [](const Picture& p) { return p.Text(34, 19, 4) == "3276"; }));
}

// A negative number opens as its digits alone, as no typing can give a sign; an edit stores
// what was typed, never a negative value.
TEST_F(FieldEditingTest, AnEditedNegativeNumberIsStoredFromItsDigits) {
  struct Case {
    NumberFieldLayout field;
    int clickColumn, clickRow, entryLeft;
    std::int32_t stored;
    std::uint16_t eraseKey;  // 0: none
    const char* typed;       // then Enter
    std::int32_t expected;
  };
  // Gold's -2,000,000,000 opens as 200000000, its first nine digits; Backspace leaves 20000000 and
  // the typed 9 makes 200000009. The second case presses Enter alone, so -9887 stays negative,
  // whereas one Backspace in the first leaves 988.
  const std::vector<Case> cases = {
      {item_layout::kWeaponPower, 33, 19, 34, -9887, words::kBackspace, "", 988},
      {item_layout::kWeaponPower, 33, 19, 34, -9887, 0, "", -9887},
      {item_layout::kArmourDefense, 41, 19, 58, -5, 0, "7", 57},
      {item_layout::kBreaksOneIn, 62, 17, 58, -1, words::kBackspace, "", 0},
      {item_layout::kGoldValue, 19, 17, 32, -2'000'000'000, words::kBackspace, "9", 200'000'009},
      {item_layout::kGoldValue, 19, 17, 32, -12, words::kCtrlBackspace, "", 0},
  };
  for (const Case& c : cases) {
    // The fixture lasts for the whole loop; without this, front() further down would give the
    // first case's entry field.
    pictures.clear();
    ItemRecord record = PatternRecord(5);
    WriteNumber(record, c.field, c.stored);
    StoreRecord(0, record);
    Click(c.clickColumn, c.clickRow);
    if (c.eraseKey != 0) console.Key(c.eraseKey);
    console.Type(c.typed).Key(words::kEnter).Key(words::kEsc);
    Run();
    const ItemRecord stored = StoredRecord(0);
    EXPECT_EQ(ReadNumber(stored, c.field), c.expected) << c.stored;
    // Only the edited field is brought up to date in the starting record, so a change to another
    // byte shows.
    WriteNumber(record, c.field, c.expected);
    EXPECT_EQ(stored, record) << "only the field changes";
    ASSERT_FALSE(EntryPictures().empty());
    // Nothing of the shown value's sign stays beside the entry field either.
    const std::string opened = EntryPictures().front().Text(c.entryLeft - 1, c.clickRow, 11);
    EXPECT_EQ(opened.find('-'), std::string::npos) << "the entry field shows " << opened;
  }
}

TEST_F(FieldEditingTest, AnEditedLongValueIsStoredFromTheCutText) {
  ItemRecord record{};
  WriteNumber(record, item_layout::kGoldValue, 1'000'000'000);
  for (std::size_t i = 1; i <= 30; ++i) record[i] = static_cast<std::uint8_t>('a' + i % 26);
  record[item_layout::kName.lengthOffset] = 255;
  StoreRecord(0, record);
  // 1000000000 opens as 100000000, and Backspace leaves 10000000.
  Click(20, 17).Key(words::kBackspace).Key(words::kEnter);
  // The length of 255 counts as the room's 30: Backspace removes the thirtieth letter, Z takes its
  // place, and the stored length becomes 30.
  Click(20, 7).Key(words::kBackspace).Type("Z").Key(words::kEnter).Key(words::kEsc);
  Run();
  const ItemRecord stored = StoredRecord(0);
  EXPECT_EQ(ReadNumber(stored, item_layout::kGoldValue), 10'000'000);
  std::string name(record.begin() + 1, record.begin() + 30);
  EXPECT_EQ(TextOf(stored, item_layout::kName), name + "Z");
  EXPECT_EQ(stored[item_layout::kName.lengthOffset], 30);
}

TEST(InitialText, TellsWhetherTheTextStandsForTheStoredValue) {
  std::array<char, 100> temp{};
  // The indices rely on the form's field order: name first, gold value sixth.
  const FormField& gold = FormFields()[5];
  const FormField& name = FormFields()[0];
  ItemRecord record{};
  WriteNumber(record, item_layout::kGoldValue, 999'999'999);
  EXPECT_TRUE(InitialText(record, gold, temp));
  EXPECT_STREQ(temp.data(), "999999999");
  WriteNumber(record, item_layout::kGoldValue, -12345678);
  // Eight digits fit, but the sign is lost, so the text does not stand for the value.
  EXPECT_FALSE(InitialText(record, gold, temp));
  EXPECT_STREQ(temp.data(), "12345678");
  WriteNumber(record, item_layout::kGoldValue, -1234567890);
  EXPECT_FALSE(InitialText(record, gold, temp));
  EXPECT_STREQ(temp.data(), "123456789");
  SetText(record, item_layout::kName, std::string(30, 'n'));
  EXPECT_TRUE(InitialText(record, name, temp));
  // Byte 0 is the name's length. 31 is one more than the room, so the same thirty letters no
  // longer tell the whole value.
  record[0] = 31;
  EXPECT_FALSE(InitialText(record, name, temp));
  EXPECT_EQ(std::string(temp.data()), std::string(30, 'n'));
}

}  // namespace
