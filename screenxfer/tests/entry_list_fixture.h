#pragma once
// The entry list on a screen file of a test's own: what it chooses, and what its rows show.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "entry_list.h"
#include "files/record_journal.h"
#include "list_dialog_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/screen_files.h"

inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kDown = 0x5000;

// Attributes of the dialog.
inline constexpr std::uint8_t kRowAttribute = 0x3E;        // yellow on cyan
inline constexpr std::uint8_t kHighlightAttribute = 0x05;  // magenta on black
inline constexpr std::uint8_t kScrollButtonAttribute = 0x1E;
inline constexpr std::uint8_t kChoiceAttribute = 0x4E;
inline constexpr int kFirstRow = 8;  // screen row of list row 0

// What keeps the list from the file, and the message box that says so.
struct RefusalCase {
  const char* what;
  std::function<std::optional<HeldFolderLock>()> setUp;
  std::string box;
};

class EntryListTest : public ListDialogTest {
 protected:
  void UseEntries(int count) { WriteScreenFile(file, NumberedRecords(count)); }

  std::int16_t Choose(bool appendAllowed = true, bool sourceMode = false) {
    return GetListEntry(canvas, file, "Select Destination Entry", appendAllowed, sourceMode);
  }

  void ShowAfterScript(bool appendAllowed = true, const std::function<void()>& beforeEachPicture = {}) {
    RunUntilScriptEnds([&] { Choose(appendAllowed); }, beforeEachPicture);
  }

  // The screen row of the highlighted list row, or 0.
  int HighlightedRow() const {
    for (int row = kFirstRow; row < kFirstRow + 10; ++row) {
      if (console.Attribute(40, row) == kHighlightAttribute) return row;
    }
    return 0;
  }
  int ThumbRow() const {
    for (int row = 10; row <= 15; ++row) {
      if (console.Character(56, row) == 7) return row;
    }
    return 0;
  }
  std::string RowText(int row) const {
    std::string text = console.Text(25, row, 31);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Each case on a source and on a destination of three entries: the box is shown, the list
  // cancels, and the file is as it was.
  void ExpectRefused(std::span<const RefusalCase> cases) {
    UseEntries(3);
    const ShortLockWait shortWait;
    for (const RefusalCase& c : cases) {
      for (const bool sourceMode : {true, false}) {
        SCOPED_TRACE(std::string(c.what) + (sourceMode ? " on a source" : " on a destination"));
        std::filesystem::remove(file + kJournalSuffix);
        const std::optional<HeldFolderLock> held = c.setUp();
        console.WaitFromNow(kPersonsPauseMs).Key(kEnter);
        EXPECT_EQ(GetListEntry(canvas, file, "Select Entry", true, sourceMode), -1);
        const int left = (80 - static_cast<int>(c.box.size()) - 6) / 2 + 3;
        EXPECT_EQ(console.Text(left, 13, static_cast<int>(c.box.size())), c.box);
        EXPECT_EQ(ReadBytes(file), Concatenated(NumberedRecords(3)));
      }
    }
  }
};
