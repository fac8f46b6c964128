// itemedit on the terminals people have: 80x24, the C locale, a terminal without cursor
// addressing; and Ctrl+C, which saves first as SIGINT does.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "itemedit_dialogs.h"
#include "program_runs.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kDescriptionLength = 135;  // the length byte, then the characters

// The form at 80x24: edited at the top of the picture, then, once the arrow keys take the pointer
// to the picture's last row, with the view one row down, where clicks land on the cells shown.
TEST(ItemeditAt80x24, TheFormIsEditedWithTheViewFollowingThePointer) {
  const ScratchFolder folder;
  const auto terminal = StartOnTerminal(ITEMEDIT, folder.Path().string(), {}, {{"TMUX_PANE", ""}}, {80, 24});
  ASSERT_TRUE(terminal->WaitForText("Item Number: 01")) << terminal->ScreenText();
  EXPECT_NE(terminal->RowText(4).find("\u2554"), std::string::npos);  // the frame's top on row 4
  terminal->Click(20, 9);                                             // Description
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->CursorVisible(); }));
  terminal->Send("Sharp\r");
  ASSERT_TRUE(terminal->WaitUntil([&] { return !terminal->CursorVisible(); }));

  // From row 9 up past the top: the pointer wraps to row 25, and the view follows it.
  for (int step = 0; step < 9; ++step) terminal->Send("\x1b[A");
  // The view and the pointer may reach the terminal in separate writes: wait for both.
  const auto viewFollowed = [&] {
    return terminal->RowText(3).find("\u2554") != std::string::npos &&
           terminal->Style(20, 24).background == 7;  // the pointer, in the terminal's last row
  };
  ASSERT_TRUE(terminal->WaitUntil(viewFollowed)) << terminal->ScreenText();
  terminal->Click(28, 14);  // Weapon, on picture row 15
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(30, 14).foreground == 15; })) << terminal->ScreenText();

  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  ExpectTerminalGivenBack(*terminal);
  const std::vector<std::uint8_t> saved = ReadBytes(folder / "items.dat");
  ASSERT_EQ(saved.size(), kItemFileBytes);
  EXPECT_EQ(saved[kWeaponOffset], 1);
  EXPECT_EQ(saved[kDescriptionLength], 5);
  EXPECT_EQ(std::string(saved.begin() + kDescriptionLength + 1, saved.begin() + kDescriptionLength + 6), "Sharp");
}

class ItemeditCtrlC : public testing::TestWithParam<ItemeditDialog> {};

TEST_P(ItemeditCtrlC, SavesTheRecordAndEndsAsSigintDoes) {
  ItemeditInDialog run;
  ASSERT_TRUE(run.Start(GetParam())) << run.Terminal().ScreenText();
  run.Terminal().Send("\x03");
  EXPECT_EQ(run.Terminal().WaitForExit(5s), 128 + SIGINT);
  ExpectTerminalGivenBack(run.Terminal());
  EXPECT_EQ(run.ItemFile(), ItemeditInDialog::SavedChange());
}

// While the text editor runs, Ctrl+C is the editor's.
INSTANTIATE_TEST_SUITE_P(EachOwnDialog, ItemeditCtrlC,
                         testing::ValuesIn(std::vector<ItemeditDialog>{kItemeditDialogs[0], kItemeditDialogs[1],
                                                                       kItemeditDialogs[3]}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(ItemeditInTheCLocale, WritesOnlyAscii) {
  const ScratchFolder folder;
  const auto terminal = StartOnTerminal(ITEMEDIT, folder.Path().string(), {}, {{"LANG", "C"}, {"TMUX_PANE", ""}});
  ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
  EXPECT_EQ(terminal->Glyph(13, 4), U'\u250C');
  terminal->Send("\x1b");
  EXPECT_EQ(terminal->WaitForExit(5s), 0);
  const std::string& output = terminal->RawOutput();
  EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
}

TEST(ItemeditOnADumbTerminal, RefusesWithoutTouchingTheItemFile) {
  const ScratchFolder folder;
  const auto terminal = StartOnTerminal(ITEMEDIT, folder.Path().string(), {}, {{"TERM", "dumb"}});
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
  EXPECT_NE(terminal->ScreenText().find("itemedit: this terminal cannot show the dialogs (TERM=dumb)"),
            std::string::npos)
      << terminal->ScreenText();
  EXPECT_EQ(terminal->RawOutput().find('\x1b'), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "items.dat"));
}

}  // namespace
