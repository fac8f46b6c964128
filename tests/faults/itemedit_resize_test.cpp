// The terminal made too small (60x20) and 80x25 again while itemedit waits in the form, in a
// field being edited and in a message box: the picture comes back whole, the half-typed text
// included, and the edit then goes on to the file.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "itemedit_dialogs.h"
#include "screen_picture.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kDescriptionOffset = 135;

class ItemeditResized : public testing::TestWithParam<ItemeditDialog> {};

TEST_P(ItemeditResized, PictureComesBackWholeAndTheEditGoesOn) {
  const ItemeditDialog& dialog = GetParam();
  ItemeditInDialog run;
  ASSERT_TRUE(run.Start(dialog)) << run.Terminal().ScreenText();
  PtyTerminal& terminal = run.Terminal();
  const ScreenPicture before = PictureOf(terminal, 80, 25);
  const bool cursorShown = terminal.CursorVisible();
  const int cursorColumn = terminal.CursorColumn();

  terminal.Resize(60, 20);
  ASSERT_TRUE(terminal.WaitForText("Please enlarge the terminal to 80x24")) << terminal.ScreenText();
  EXPECT_FALSE(terminal.CursorVisible()) << "the notice shows no text cursor";
  terminal.Resize(80, 25);
  // The cursor is placed after the cells: wait for it too.
  const auto restored = [&] {
    return PictureOf(terminal, 80, 25) == before && terminal.CursorVisible() == cursorShown &&
           (!cursorShown || terminal.CursorColumn() == cursorColumn);
  };
  EXPECT_TRUE(terminal.WaitUntil(restored)) << terminal.ScreenText() << "\ncursor shown " << terminal.CursorVisible()
                                            << " in column " << terminal.CursorColumn();

  // Takes the field's text or leaves the message box (on the form it would click the pointer's
  // Weapon box again).
  if (dialog.clickColumn != 0) terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("Item Number: 01"));
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit(5s), 0);
  ExpectTerminalGivenBack(terminal);
  std::vector<std::uint8_t> expected = ItemeditInDialog::SavedChange();
  if (!dialog.keys.empty()) {
    expected[kDescriptionOffset] = static_cast<std::uint8_t>(dialog.keys.size());
    std::copy(dialog.keys.begin(), dialog.keys.end(), expected.begin() + kDescriptionOffset + 1);
  }
  EXPECT_EQ(run.ItemFile(), expected);
}

// The editor's own picture is the editor's business.
INSTANTIATE_TEST_SUITE_P(EachDialog, ItemeditResized,
                         testing::Values(kItemeditDialogs[0], kItemeditDialogs[1], kItemeditDialogs[3]),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
