/*
 * Drives the item editor without a real console and records what it shows. A test stores a record,
 * queues keys and clicks on the console and then calls Run; SetUp's callback adds a picture at
 * each present, and Run adds the final screen. The helpers then search those pictures or read
 * items.dat back.
 */
#include "editor_fixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/mouse.h"
#include "item_file.h"

// A cell is a character byte with its attribute in the byte after it. A zero character reads as a
// space, so untouched and blanked cells compare equal.
std::string Picture::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    const std::uint8_t ch = screen.cells[static_cast<std::size_t>(CellOffset(c, row))];
    text += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return text;
}

std::uint8_t Picture::Attribute(int column, int row) const {
  return screen.cells[static_cast<std::size_t>(CellOffset(column, row)) + 1];
}

// MoveMouse gets both coordinates less one, so 28,15 here goes out as 27,14.
HeadlessBackend& QuickClick(HeadlessBackend& console, int column, int row, MouseDriver::Button button) {
  return console.MoveMouse(column - 1, row - 1).Press(button).Wait(0).Release(button);
}

EditorOutcome EditorTest::Run() {
  const EditorOutcome outcome = RunItemEditor(&background);
  pictures.push_back({console.NowMs(), console.Screen()});
  return outcome;
}

// Only repeats in a row are merged: 01, 01, 02, 01 gives 01, 02, 01.
std::vector<std::string> ItemNumbersShown(const std::vector<Picture>& pictures) {
  std::vector<std::string> numbers;
  for (const Picture& p : pictures) {
    if (numbers.empty() || numbers.back() != p.ItemNumber()) numbers.push_back(p.ItemNumber());
  }
  return numbers;
}

// The text follows its length byte. The caller keeps it within the field's room; bytes past its
// end keep their old values.
void SetText(ItemRecord& record, TextFieldLayout field, std::string_view text) {
  record[field.lengthOffset] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(field.lengthOffset + 1));
}

std::string TextOf(const ItemRecord& record, TextFieldLayout field) {
  const auto* room = RoomOf(record, field);
  return {room, room + ShownLength(record, field)};
}

void EditorTest::SetUp() {
  InitMouse();
  ShowMouse();
  SetCursorShape(CursorShape::Hidden);
  console.OnPresent([this](const ScreenModel& screen) { pictures.push_back({console.NowMs(), screen}); });
}

void EditorTest::StoreRecord(int index, const ItemRecord& record) {
  std::vector<std::uint8_t> bytes(kItemRecordBytes * kItemCount, 0);
  std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(index * kItemRecordBytes));
  WriteBytes(kItemFileName, bytes);
}

ItemRecord EditorTest::StoredRecord(int index) {
  const std::vector<std::uint8_t> bytes = ReadBytes(kItemFileName);
  if (bytes.size() < static_cast<std::size_t>(index + 1) * kItemRecordBytes) {
    // ADD_FAILURE does not return, which lets a function with a result report the short file; an
    // ASSERT needs a void one.
    ADD_FAILURE() << "items.dat holds no record " << index;
    return {};
  }
  return RecordAt(bytes, index);
}

std::vector<Picture> EditorTest::EntryPictures() const {
  std::vector<Picture> entry;
  std::ranges::copy_if(pictures, std::back_inserter(entry),
                       [](const Picture& p) { return p.screen.cursorShape == CursorShape::Normal; });
  return entry;
}

// Enter answers the first report, the first Esc finishes and the second Esc answers the report
// that brings.
void EditorTest::ToggleThenSaveTwice() {
  Click(28, 15).Type("]").Wait(5).Key(words::kEnter).Key(words::kEsc).Wait(5).Key(words::kEsc);
}

void EditorTest::ExpectSaveFailuresReported() const {
  EXPECT_EQ(ReadBytes(kItemFileName).size(), 0u) << "no part of the record was left";
  const auto reports = [](const Picture& p) { return p.Text(28, 13, 24) == "UNABLE TO SAVE ITEM FILE"; };
  // Counts pictures, not boxes, and one box may be in several, hence at least two.
  EXPECT_GE(std::ranges::count_if(pictures, reports), 2) << "once on NEXT, once on finishing";
  const auto box = std::ranges::find_if(pictures, reports);
  ASSERT_NE(box, pictures.end());
  EXPECT_EQ(box->Attribute(28, 13), MakeAttribute(15, 4));
  EXPECT_EQ(box->screen.cells[static_cast<std::size_t>(CellOffset(26, 12))], 201);
  EXPECT_EQ(box->Attribute(26, 12), MakeAttribute(14, 4));
  EXPECT_EQ(ItemNumbersShown(pictures), (std::vector<std::string>{"01"}));
  EXPECT_EQ(pictures.back().Attribute(26, 15), kBoxSet) << "the change is still there to save again";
}
