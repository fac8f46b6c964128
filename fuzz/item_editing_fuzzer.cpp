// Random clicks, holds and keys on the real item form over records of arbitrary bytes. The file
// keeps its 99 records of 204 bytes, and only the bytes of what was edited change: nothing in a
// record the form never showed, no reserved byte, a flag only to 0 or 1, a text or number only
// where an entry field was open for it on that record. An edited text keeps the room past its
// new length and fits its room (a REF label in capitals), an edited number lies between 0 and
// its field's maximum.
//
// Input: the first 612 bytes are records 01, 02 and 99 (zero-filled when shorter; the others
// are zero); every 3 bytes after them are one event: a kind, then two bytes for a cell, a key
// or a character.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "form_fields.h"
#include "form_layout.h"
#include "item_editor.h"
#include "item_files.h"
#include "item_record.h"
#include "testsupport/scratch_folder.h"

namespace {

constexpr int kRecordsFromInput[] = {0, 1, 98};
constexpr std::size_t kFlagOffsets[] = {item_layout::kUseOnce, item_layout::kArmour, item_layout::kWeapon,
                                        item_layout::kSellable, item_layout::kQuestItem};

std::uint16_t Word(PcKey key, Modifiers modifiers = {}) { return WordForKey(key, modifiers).value(); }

const std::vector<std::uint16_t>& Keys() {
  static const std::vector<std::uint16_t> keys = {
      Word(PcKey::kEnter),
      Word(PcKey::kEnter, {.ctrl = true}),
      Word(PcKey::kEsc),
      Word(PcKey::kBackspace),
      Word(PcKey::kBackspace, {.ctrl = true}),
      Word(PcKey::kTab),
      Word(PcKey::kTab, {.shift = true}),
      Word(PcKey::kUp),
      Word(PcKey::kDown),
      Word(PcKey::kLeft),
      Word(PcKey::kRight),
  };
  return keys;
}

// A cell of the form (columns 12 to 71, rows 4 to 23), where every window lies; 0-based.
std::pair<int, int> FormCell(std::uint8_t a, std::uint8_t b) { return {11 + a % 60, 3 + b % 20}; }

void Script(HeadlessBackend& console, const std::uint8_t* events, std::size_t size) {
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const std::uint8_t a = events[at + 1];
    const std::uint8_t b = events[at + 2];
    const auto [column, row] = FormCell(a, b);
    const auto button = (events[at] & 0x80) != 0 ? MouseDriver::kRight : MouseDriver::kLeft;
    switch (events[at] % 6) {
      case 0:  // a click between two polls
        console.MoveMouse(column, row).Press(button).Wait(0).Release(button);
        break;
      case 1:  // a hold, up to a little more than a second
        console.MoveMouse(column, row).Press(button).Wait(b * 5).Release(button);
        break;
      case 2: console.Key(Keys()[a % Keys().size()]); break;
      case 3: console.Type(std::string(1, static_cast<char>(' ' + a % 95))); break;
      case 4: console.Type(std::string(1, static_cast<char>('0' + a % 10))); break;
      default: console.MoveMouse(column, row); break;
    }
  }
  // Whatever is open (an entry field, a message box) closes, then the form finishes.
  console.Release(MouseDriver::kLeft).Release(MouseDriver::kRight);
  for (int i = 0; i < 4; ++i) console.Key(Word(PcKey::kEsc));
}

// The field whose entry field holds the cursor, if any.
const FormField* FieldBeingEdited(const ScreenModel& screen) {
  if (screen.cursorShape != CursorShape::Normal) return nullptr;
  for (const FormField& field : FormFields()) {
    const WindowPlacement& value = FormLayout()[IndexOf(field.value)];
    const int left = value.left + 1;
    if (screen.cursorRow == value.top && screen.cursorColumn >= left && screen.cursorColumn <= left + field.size) {
      return &field;
    }
  }
  return nullptr;
}

// Index of the record the picture shows ("Item Number: XX"), -1 when none is readable.
int ShownIndex(const ScreenModel& screen) {
  const std::uint8_t tens = screen.cells[static_cast<std::size_t>(CellOffset(46, 5))];
  const std::uint8_t ones = screen.cells[static_cast<std::size_t>(CellOffset(47, 5))];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0') - 1;
}

struct Seen {
  std::set<int> shown;                                // records
  std::set<std::pair<int, const FormField*>> edited;  // record, field
};

std::size_t FieldBytes(const FormField& field) {
  return field.kind == FormField::Kind::kText ? 1 + static_cast<std::size_t>(field.text.room)
                                              : static_cast<std::size_t>(field.number.bytes);
}
std::size_t FieldStart(const FormField& field) {
  return field.kind == FormField::Kind::kText ? field.text.lengthOffset : field.number.offset;
}

bool ValidEdit(const FormField& field, const ItemRecord& before, const ItemRecord& after) {
  if (field.kind == FormField::Kind::kNumber) {
    std::int32_t maximum = 1;
    for (int i = 0; i < field.size; ++i) maximum *= 10;
    const std::int32_t value = ReadNumber(after, field.number);
    return ReadNumber(before, field.number) == value || (value >= 0 && value < maximum);
  }
  const std::size_t length = after[field.text.lengthOffset];
  const std::uint8_t* room = RoomOf(after, field.text);
  const std::uint8_t* roomBefore = RoomOf(before, field.text);
  if (before[field.text.lengthOffset] == length && std::equal(room, room + field.text.room, roomBefore)) return true;
  if (length > static_cast<std::size_t>(field.text.room)) return false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(field.text.room); ++i) {
    if (i >= length && room[i] != roomBefore[i]) return false;
    if (i < length && field.upperCase && room[i] >= 'a' && room[i] <= 'z') return false;
  }
  return true;
}

void CheckRecord(int index, const ItemRecord& before, const ItemRecord& after, const Seen& seen) {
  if (!seen.shown.contains(index)) {
    if (after != before) std::abort();
    return;
  }
  std::vector<bool> mayChange(kItemRecordBytes, false);
  for (const std::size_t flag : kFlagOffsets) {
    mayChange[flag] = true;
    if (after[flag] != before[flag] && after[flag] > 1) std::abort();
  }
  for (const FormField& field : FormFields()) {
    if (!seen.edited.contains({index, &field})) continue;
    for (std::size_t i = 0; i < FieldBytes(field); ++i) mayChange[FieldStart(field) + i] = true;
    if (!ValidEdit(field, before, after)) std::abort();
  }
  for (std::size_t i = 0; i < kItemRecordBytes; ++i) {
    if (!mayChange[i] && after[i] != before[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Edit REF finds no editor to start (and says so) instead of taking over the fuzzer's terminal.
  unsetenv("VISUAL");
  unsetenv("EDITOR");
  setenv("PATH", "/nonexistent", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InScratchFolder scratch;
  std::vector<std::uint8_t> before(kFileBytes, 0);
  std::size_t used = 0;
  for (const int index : kRecordsFromInput) {
    const std::size_t take = std::min(size - used, kItemRecordBytes);
    std::copy_n(data + used, take, before.begin() + static_cast<std::ptrdiff_t>(index) * kItemRecordBytes);
    used += take;
  }
  WriteItemFile(before);

  HeadlessBackend console;
  const ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  Script(console, data + used, size - used);
  Seen seen;
  console.OnPresent([&](const ScreenModel& screen) {
    const int index = ShownIndex(screen);
    if (index < 0) return;
    seen.shown.insert(index);
    if (const FormField* field = FieldBeingEdited(screen)) seen.edited.insert({index, field});
  });
  ScreenBuffer background{};
  if (RunItemEditor(&background) != EditorOutcome::kSaved) std::abort();

  const std::vector<std::uint8_t> after = ReadItemFile();
  if (after.size() != kFileBytes) std::abort();
  for (int index = 0; index < kItemCount; ++index)
    CheckRecord(index, RecordAt(before, index), RecordAt(after, index), seen);
  return 0;
}
