// Screen records of arbitrary bytes through the entry list, worked by a short script of keys and
// mouse actions: on every picture the names stay in their rows (columns 25-54 of rows 8-17,
// nothing over column 24, the last column of a row or the scroll bar in column 56), exactly one
// row is highlighted, the rest of the dialog is as first drawn, and the result is an entry of
// the file, append (when allowed) or cancel.
//
// Input: byte 0: bits 0-1 the number of records (1-3), bit 2 append allowed, bit 3 the last
// record cut short; byte 1 the number of script steps (0-16), then the steps, then the bytes
// of the records, shared out in order.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "entry_list.h"
#include "fresh_input.h"
#include "screenfile/screen_record.h"
#include "testsupport/scratch_folder.h"

namespace {

constexpr int kFirstListRow = 8;
constexpr int kLastListRow = 17;
constexpr int kRowLeft = 24;
constexpr int kRowRight = 55;
constexpr int kScrollColumn = 56;
constexpr int kTrackTop = 10;
constexpr int kTrackBottom = 15;
constexpr std::uint8_t kBlank = 32;
constexpr std::uint8_t kThumb = 7;
constexpr std::uint8_t kHighlight = 0x05;

const std::string& ScreenFilePath() {
  static const ScratchFolder folder;
  static const std::string path = folder / "screens.dat";
  return path;
}

std::uint16_t Word(PcKey key) { return WordForKey(key, {}).value(); }
std::uint16_t Letter(char c) { return WordForCharacter(static_cast<std::uint8_t>(c)).value(); }

// One step of the script from one input byte: the low four bits say what, the high four where.
void AddStep(HeadlessBackend& console, std::uint8_t code) {
  const int where = code >> 4;
  switch (code & 0x0F) {
    case 0: console.Key(Word(PcKey::kUp)); break;
    case 1: console.Key(Word(PcKey::kDown)); break;
    case 2: console.Key(Word(PcKey::kPageUp)); break;
    case 3: console.Key(Word(PcKey::kPageDown)); break;
    case 4: console.Key(Word(PcKey::kHome)); break;
    case 5: console.Key(Word(PcKey::kEnd)); break;
    case 6: console.Key(Word(PcKey::kEnter)); break;
    case 7: console.Key(Word(PcKey::kEsc)); break;
    case 8: console.Key(Letter('a')); break;
    case 9: console.Key(Letter('z')); break;
    case 10: console.Click(25 + where, kFirstListRow + where % 10); break;
    case 11: console.MoveMouse(kScrollColumn - 1, where % 2 != 0 ? 16 : 7).Press(); break;  // page down or up
    case 12: console.MoveMouse(kScrollColumn - 1, where % 2 != 0 ? 15 : 8).Press(); break;  // down or up arrow
    case 13: console.Release(); break;
    case 14: console.Click(62 + where % 12, 6 + where % 11); break;  // the buttons' column
    default: console.MoveMouse(where * 5, where + 3); break;
  }
}

std::uint8_t CharacterAt(const ScreenBuffer& cells, int column, int row) {
  return cells[static_cast<std::size_t>(CellOffset(column, row))];
}
std::uint8_t AttributeAt(const ScreenBuffer& cells, int column, int row) {
  return cells[static_cast<std::size_t>(CellOffset(column, row)) + 1];
}

// A window fills its cells with character 0, shown blank like a space.
bool IsBlank(std::uint8_t c) { return c == 0 || c == kBlank; }

bool InListRow(int column, int row) {
  return row >= kFirstListRow && row <= kLastListRow && column >= kRowLeft && column <= kRowRight;
}
bool InTrack(int column, int row) { return column == kScrollColumn && row >= kTrackTop && row <= kTrackBottom; }

void CheckPicture(const ScreenBuffer& cells, const ScreenBuffer& first) {
  int highlighted = 0;
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    if (!IsBlank(CharacterAt(cells, kRowLeft, row)) || !IsBlank(CharacterAt(cells, kRowRight, row))) std::abort();
    if (AttributeAt(cells, kRowLeft, row) == kHighlight) ++highlighted;
  }
  if (highlighted != 1) std::abort();
  int thumbs = 0;
  for (int row = kTrackTop; row <= kTrackBottom; ++row) {
    const std::uint8_t c = CharacterAt(cells, kScrollColumn, row);
    if (!IsBlank(c) && c != kThumb) std::abort();
    thumbs += c == kThumb ? 1 : 0;
  }
  if (thumbs != 1) std::abort();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (InListRow(column, row) || InTrack(column, row)) continue;
      const auto at = static_cast<std::size_t>(CellOffset(column, row));
      if (cells[at] != first[at] || cells[at + 1] != first[at + 1]) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int recordCount = data[0] % 4 % 3 + 1;
  const bool appendAllowed = (data[0] & 4) != 0;
  const bool cutShort = (data[0] & 8) != 0;
  const std::size_t steps = std::min<std::size_t>(data[1] % 17, size - 2);
  const std::uint8_t* script = data + 2;
  const std::uint8_t* recordBytes = script + steps;
  const std::size_t recordInput = size - 2 - steps;

  std::vector<char> file(static_cast<std::size_t>(recordCount) * kScreenRecordSize, 0);
  const std::size_t share = (recordInput + recordCount - 1) / recordCount;
  std::size_t lastEnd = 0;
  for (int i = 0; i < recordCount; ++i) {
    const std::size_t from = std::min(recordInput, share * i);
    const std::size_t length = std::min({recordInput - from, share, std::size_t{kScreenRecordSize}});
    std::copy_n(recordBytes + from, length, file.begin() + static_cast<std::ptrdiff_t>(i) * kScreenRecordSize);
    lastEnd = static_cast<std::size_t>(i) * kScreenRecordSize + length;
  }
  if (cutShort) file.resize(lastEnd);
  std::ofstream(ScreenFilePath(), std::ios::binary | std::ios::trunc)
      .write(file.data(), static_cast<std::streamsize>(file.size()));
  const auto entryCount = static_cast<std::int16_t>(file.size() / kScreenRecordSize);

  HeadlessBackend console;
  const ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  // After the list's first moments, in which it takes input for the dialog before it.
  console.Wait(kFreshInputAfterMs);
  for (std::size_t i = 0; i < steps; ++i) AddStep(console, script[i]);
  console.Release().Key(Word(PcKey::kEsc));
  ScreenBuffer first{};
  bool drawn = false;
  console.OnPresent([&](const ScreenModel& screen) {
    if (!drawn) first = screen.cells;
    drawn = true;
    CheckPicture(screen.cells, first);
  });

  ScreenBuffer canvas{};
  const std::int16_t result = GetListEntry(canvas, ScreenFilePath(), "Select Entry", appendAllowed, !appendAllowed);
  const bool inRange = result == -1 || (result == 0 && appendAllowed) ||
                       (result >= 1 && result <= std::max<std::int16_t>(entryCount, 1));
  if (!inRange || !drawn) std::abort();
  return 0;
}
