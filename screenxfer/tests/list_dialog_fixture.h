#pragma once
// A screen file in a scratch folder and a headless console with the mouse shown, for the entry
// list and what it opens.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "fresh_input.h"
#include "testsupport/headless_console_test.h"
#include "testsupport/scratch_folder.h"

// A person looks at a list before answering it: longer than input still counts as meant for the
// dialog before (and the dialog's own pauses between looks at the input).
inline constexpr int kPersonsPauseMs = kFreshInputAfterMs + 100;

class ListDialogTest : public HeadlessConsoleTest {
 protected:
  ScratchFolder folder;
  ScreenBuffer canvas{};
  std::string file = folder / "screens.dat";

  void SetUp() override {
    HeadlessConsoleTest::SetUp();
    // The script starts as a person would, after the list has been seen.
    console.WaitFromNow(kPersonsPauseMs);
  }

  // Keys typed once the list has been seen: each script of a run starts with them.
  HeadlessBackend& Keys(std::initializer_list<std::uint16_t> words) {
    console.WaitFromNow(kPersonsPauseMs);
    for (std::uint16_t word : words) console.Key(word);
    return console;
  }

  // Runs the dialog through the script; it stops where the dialog waits with nothing left to
  // read, showing its last picture. beforeEachPicture runs whenever the dialog shows a picture.
  void RunUntilScriptEnds(const std::function<void()>& runDialog, const std::function<void()>& beforeEachPicture) {
    if (beforeEachPicture) console.OnPresent([beforeEachPicture](const ScreenModel&) { beforeEachPicture(); });
    EXPECT_THROW(runDialog(), HeadlessInputExhausted);
    console.OnPresent({});
  }
};
