/*
 * Runs the modal list in which one entry of a screen file is chosen. GetListEntry opens the file,
 * builds the windows and then loops: DrawPass paints the state held in a ListPosition, one event
 * is read, and Move and SelectClickedRow change that position before OK and APPEND are tested. The
 * entry count is taken once, before the loop, while the names are read anew in each pass.
 */
#include "entry_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/events.h"
#include "console/make_or_report.h"
#include "console/scroll_tap.h"
#include "files/file_failure.h"
#include "fresh_input.h"
#include "screen_preview.h"
#include "screenfile/screen_file.h"
#include "screenfile/screen_record.h"
#include "transfer.h"
#include "user_message.h"
#include "window/canvas.h"
#include "window/dialog_event.h"
#include "window/window.h"
#include "window/window_description.h"

namespace {

// The scroll column spans the same screen rows as the list, 8 to 17: two buttons, the six track
// rows 10 to 15, two buttons. The button rows are written out as numbers in DrawDialog and have to
// follow any change here.
constexpr int kListRows = 10;
constexpr int kTrackRows = 6;
constexpr int kScrollColumn = 56;
constexpr int kFirstListRow = 8;
constexpr int kTrackTop = 10;
constexpr int kPauseMs = 50;

constexpr std::uint8_t kBlank = 32;
constexpr std::uint8_t kPageMark = 254;
constexpr std::uint8_t kUpMark = 30;
constexpr std::uint8_t kDownMark = 31;
constexpr std::uint8_t kThumbMark = 7;

constexpr WindowColors kBodyColors{0, 7};
constexpr WindowColors kTitleColors{4, 7};
constexpr WindowColors kScrollButtonColors{14, 1};
constexpr WindowColors kRowColors{14, 3};
constexpr WindowColors kHighlightColors{5, 0};
constexpr WindowColors kChoiceColors{14, 4};

struct EntryListWindows {
  // append is created even when appending is not allowed, but is then not set up, so appendAllowed
  // has to be tested before a click on it is.
  std::unique_ptr<Window> body, title, pageUp, up, track, thumb, down, pageDown, ok, cancel, append;
  std::unique_ptr<Window[]> rows;
};

EntryListWindows CreateWindows() {
  constexpr std::string_view kFunction = "GetListEntry";
  constexpr std::string_view kVariable = "windows";
  EntryListWindows w;
  for (std::unique_ptr<Window>* window :
       {&w.body, &w.title, &w.pageUp, &w.up, &w.track, &w.thumb, &w.down, &w.pageDown, &w.ok, &w.cancel, &w.append}) {
    *window = MakeOrReport<Window>(kFunction, kVariable);
  }
  w.rows = MakeArrayOrReport<Window>(kFunction, kVariable, kListRows);
  return w;
}

void SetUp(Window& window, ScreenBuffer& canvas, const WindowDescription& description) {
  SetUpWindow(window, &canvas, description);
  window.BufferDisplay();
}

void SetUpMark(Window& window, ScreenBuffer& canvas, int row, WindowColors colors, std::uint8_t mark) {
  const char text = static_cast<char>(mark);
  // The mark is a single byte without a terminator, so the view is given its length.
  SetUp(window, canvas, {kScrollColumn, row, kScrollColumn, row, {colors}, std::string_view(&text, 1)});
}

// A choice takes three rows, so the tops 6, 10 and 14 leave one row between the boxes.
void SetUpChoice(Window& window, ScreenBuffer& canvas, int top, std::string_view caption) {
  SetUp(window, canvas, {62, top, 73, top + 2, {kChoiceColors, FrameStyle::kSingle, true}, caption});
}

void DrawDialog(EntryListWindows& w, ScreenBuffer& canvas, std::string_view title, bool appendAllowed) {
  SetUp(*w.body, canvas, {21, 5, 58, 18, {kBodyColors, FrameStyle::kDouble, true}});
  SetUp(*w.title, canvas, {23, 6, 56, 6, {kTitleColors}, title});
  SetUpMark(*w.pageUp, canvas, 8, kScrollButtonColors, kPageMark);
  SetUpMark(*w.up, canvas, 9, kScrollButtonColors, kUpMark);
  SetUpMark(*w.down, canvas, 16, kScrollButtonColors, kDownMark);
  SetUpMark(*w.pageDown, canvas, 17, kScrollButtonColors, kPageMark);
  const char blank = static_cast<char>(kBlank);
  SetUp(*w.track, canvas,
        {kScrollColumn,
         kTrackTop,
         kScrollColumn,
         kTrackTop + kTrackRows - 1,
         {kBodyColors},
         std::string_view(&blank, 1)});
  SetUpMark(*w.thumb, canvas, kTrackTop, kBodyColors, kThumbMark);
  for (int i = 0; i < kListRows; ++i) {
    SetUp(w.rows[i], canvas,
          {24,
           kFirstListRow + i,
           55,
           kFirstListRow + i,
           {kRowColors, FrameStyle::kNone, false, true},
           std::string_view(&blank, 1)});
  }
  SetUpChoice(*w.ok, canvas, 6, "OK");
  SetUpChoice(*w.cancel, canvas, 10, "CANCEL");
  if (appendAllowed) SetUpChoice(*w.append, canvas, 14, "APPEND");
}

// Where the list stands: the entry in the first row and the highlighted row.
struct ListPosition {
  std::int16_t entryCount;
  // The smaller of kListRows and entryCount, as GetListEntry sets it. With no entries it is 0, and
  // cursorRow then stays 0 through every move.
  std::int16_t visibleRows;
  std::int16_t topIndex = 0;
  std::int16_t cursorRow = 0;

  // Counted from 0; the entry number handed to callers is one more.
  int Highlighted() const { return topIndex + cursorRow; }

  // Each move walks the cursor inside the rows and scrolls only from the first or tenth row.
  void Up() {
    if (cursorRow == 0 && topIndex > 0) {
      --topIndex;
    } else if (cursorRow > 0) {
      --cursorRow;
    }
  }
  void Down() {
    // With 25 entries, topIndex 14 and cursorRow 9, the last row shows index 23, which is below
    // 24, so the list scrolls once. At topIndex 15 neither branch applies and the highlight stays
    // on the last entry.
    if (cursorRow == kListRows - 1 && topIndex + kListRows - 1 < entryCount - 1) {
      ++topIndex;
    } else if (cursorRow < visibleRows - 1) {
      ++cursorRow;
    }
  }
  void PageUp() {
    if (cursorRow == 0 && topIndex > 0) {
      // The first press from a lower row just brings the cursor to the top; the next one scrolls.
      // From topIndex 4 the page stops at 0 instead of -6.
      topIndex = static_cast<std::int16_t>(std::max(topIndex - kListRows, 0));
    } else if (cursorRow > 0) {
      cursorRow = 0;
    }
  }
  void PageDown() {
    if (cursorRow == kListRows - 1 && topIndex + kListRows - 1 < entryCount) {
      topIndex = static_cast<std::int16_t>(topIndex + kListRows);
      // Pulls the page back until the last row shows the last entry: with 25 entries, topIndex 10
      // becomes 20 and then 15. A cursorRow of 9 needs at least ten entries, so the difference is
      // not negative.
      if (topIndex + kListRows - 1 >= entryCount) topIndex = static_cast<std::int16_t>(entryCount - kListRows);
    } else if (cursorRow < visibleRows - 1) {
      cursorRow = static_cast<std::int16_t>(visibleRows - 1);
    }
  }
  void Home() { topIndex = cursorRow = 0; }
  void End() {
    topIndex = static_cast<std::int16_t>(std::max(entryCount - kListRows, 0));
    cursorRow = static_cast<std::int16_t>(std::max(visibleRows - 1, 0));
  }

  // Scales the highlighted index to the track: index 24 of 25 gives 6 * 24 / 25 = 5, screen row
  // 15. The index stays below entryCount, so the thumb stays on the track; the test for no entries
  // avoids a division by zero.
  int ThumbRow() const {
    if (entryCount <= 0) return kTrackTop;
    return kTrackTop + static_cast<int>((static_cast<std::int32_t>(kTrackRows) * Highlighted()) / entryCount);
  }
};

// The names are read from the file on every pass, nothing is cached: only their fields, for the
// records the file holds whole at that moment. Any other row stays empty; false when a read was
// stopped from outside (failure says why).
bool DrawPass(EntryListWindows& w, const ReadableScreenFile& file, const ListPosition& list, ScreenBuffer& canvas,
              FileFailure& failure) {
  const auto thumbRow = static_cast<std::int8_t>(list.ThumbRow());
  w.thumb->SetRect(kScrollColumn, thumbRow, kScrollColumn, thumbRow);
  // The track goes first to wipe the thumb's former cell; the thumb is then painted over it.
  w.track->BufferDisplay();
  w.thumb->BufferDisplay();
  std::array<std::optional<NameField>, kListRows> names;
  const std::span shown(names.data(), static_cast<std::size_t>(list.visibleRows));
  // ReadNames takes the first entry as a number from 1, hence the added one, and fills as many
  // names as the span is long.
  if (!file.ReadNames(static_cast<std::int16_t>(list.topIndex + 1), shown, &failure)) return false;
  for (int i = 0; i < list.visibleRows; ++i) {
    Window& row = w.rows[i];
    row.ClearText();
    // Resets the row that was highlighted in the pass before; the current one gets its colours
    // after this loop.
    row.SetColors(kRowColors.foreground, kRowColors.background);
    if (const std::optional<NameField>& field = names[static_cast<std::size_t>(i)]) {
      const std::string name = RecordName(*field);
      row.AddText(name.data(), static_cast<std::int16_t>(name.size()));
    }
    row.BufferDisplay();
  }
  // With no entries this is row 0, blank but still a valid window, because all ten rows are
  // created whatever the count.
  Window& highlighted = w.rows[list.cursorRow];
  highlighted.SetColors(kHighlightColors.foreground, kHighlightColors.background);
  highlighted.BufferDisplay();
  ShowCanvas(canvas);
  return true;
}

bool IsKeyOf(KeyCode key, std::initializer_list<KeyCode> keys) { return std::ranges::find(keys, key) != keys.end(); }

// A notch of the wheel moves as far as three clicks on an arrow.
constexpr int kEntriesPerNotch = 3;

// Negative notches go up and positive ones down. Each step is an ordinary Up or Down, so two
// notches make six steps and stop at the ends of the list like the arrows do.
void Scroll(ListPosition& list, std::int16_t wheelNotches) {
  for (int step = 0; step < kEntriesPerNotch * std::abs(wheelNotches); ++step) {
    if (wheelNotches < 0) {
      list.Up();
    } else {
      list.Down();
    }
  }
}

// The first of the moves that the event asks for, if any.
void Move(ListPosition& list, const DialogEvent& e, const EntryListWindows& w) {
  if (e.key == key::kUp || e.ScrollsOn(*w.up)) {
    list.Up();
  } else if (e.key == key::kDown || e.ScrollsOn(*w.down)) {
    list.Down();
  } else if (e.key == key::kPageUp || e.ScrollsOn(*w.pageUp)) {
    list.PageUp();
  } else if (e.key == key::kPageDown || e.ScrollsOn(*w.pageDown)) {
    list.PageDown();
  } else if (e.key == key::kHome) {
    list.Home();
  } else if (e.key == key::kEnd) {
    list.End();
  } else {
    // An event that asks for no move ends here too; with zero notches nothing happens.
    Scroll(list, e.wheelNotches);
  }
}

void SelectClickedRow(ListPosition& list, const DialogEvent& e, const EntryListWindows& w) {
  if (!mouse_action::IsClick(e.action)) return;
  // Rows without an entry are not tested, so a click below the last name leaves the highlight
  // where it is.
  for (int i = 0; i < list.visibleRows; ++i) {
    if (e.On(w.rows[i])) {
      list.cursorRow = static_cast<std::int16_t>(i);
      return;
    }
  }
}

constexpr std::int16_t kCancelled = -1;
constexpr std::int16_t kAppend = 0;

// Another program's lock or an untrusted journal stopped a read: said, and the list cancelled.
std::int16_t StoppedFromOutside(std::string_view fileName, const FileFailure& failure) {
  ShowTransferFailure(ScreenFileFailureOf(ScreenFileFailure::Kind::kCannotReadSource, std::string(fileName), failure));
  return kCancelled;
}

}  // namespace

std::int16_t GetListEntry(ScreenBuffer& canvas, std::string_view fileName, std::string_view title, bool appendAllowed,
                          bool sourceMode) {
  FileFailure failure;
  const std::optional<ReadableScreenFile> file = OpenScreenFile(std::string(fileName), &failure);
  if (!file) {
    // A blocked open cancels even for a destination that may be appended to; other failures to
    // open a destination go on to the append answer or its refusal.
    if (sourceMode || failure.Blocked()) {
      ShowTransferFailure(
          ScreenFileFailureOf(ScreenFileFailure::Kind::kCannotOpenSource, std::string(fileName), failure));
      return kCancelled;
    }
    if (appendAllowed) return kAppend;
    ShowUserMessage(user_message::kCannotAppendToDestination, fileName, failure.Reason());
    return kCancelled;
  }
  const std::optional<off_t> length = file->Length(&failure);
  if (!length && failure.Blocked()) return StoppedFromOutside(fileName, failure);
  EntryListWindows w = CreateWindows();
  DrawDialog(w, canvas, title, appendAllowed);
  // A length that could not be read, but was not blocked, counts as 0 bytes.
  const std::int16_t entryCount = EntryCountOf(length.value_or(0));
  ListPosition list{entryCount, std::min<std::int16_t>(kListRows, entryCount)};

  // Here Ctrl+C is CANCEL, not the end of the run.
  const CtrlCScope ctrlCCancels(CtrlC::kKey);
  ScrollTap scrollTap;
  std::optional<FreshInput> freshInput;  // from the first picture on
  for (;;) {
    if (!DrawPass(w, *file, list, canvas, failure)) return StoppedFromOutside(fileName, failure);
    // Made in the first pass, once DrawPass has shown the dialog; the same object then judges the
    // input of the later passes.
    if (!freshInput) freshInput.emplace();
    DialogEvent e = NextDialogEvent(kPauseMs, false, WheelTurns::kCounted);
    // Asked before the event can be dropped below, so that scrollTap sees the action of each
    // event.
    e.tap = scrollTap.EndsTap(e.action);
    if (!freshInput->Accepts(e.action, e.key)) continue;
    if (IsKeyOf(e.key, {key::kEsc, 'c', 'C', key::Ctrl('C'), key::Alt('C')}) || e.ClickOn(*w.cancel)) {
      return kCancelled;
    }
    // The position changes before OK is tested, so the number returned is that of the highlight
    // after this event.
    Move(list, e, w);
    SelectClickedRow(list, e, w);
    if (IsKeyOf(e.key, {key::kEnter, 'o', 'O', key::Ctrl('O'), key::Alt('O')}) || e.ClickOn(*w.ok)) {
      return static_cast<std::int16_t>(list.Highlighted() + 1);
    }
    if (appendAllowed && (IsKeyOf(e.key, {'a', 'A', key::Ctrl('A'), key::Alt('A')}) || e.ClickOn(*w.append))) {
      return kAppend;
    }
    if (IsKeyOf(e.key, {key::kF3, key::kSpace})) {
      // A key alone holds no button, so only the list's movement keys move it.
      const auto highlightedEntry = [&] { return static_cast<std::int16_t>(list.Highlighted() + 1); };
      // The callback moves this dialog's own list, so after the preview the highlight stands on
      // the entry last moved to.
      ShowScreenPreview(canvas, *file, highlightedEntry(), [&](KeyCode pressed) {
        Move(list, DialogEvent{.action = mouse_action::kNone, .key = pressed, .column = 0, .row = 0}, w);
        return highlightedEntry();
      });
    }
  }
}
