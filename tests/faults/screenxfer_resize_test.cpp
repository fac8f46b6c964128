// The terminal made too small (60x20) and then 80x25 again while each dialog of screenxfer waits:
// the small terminal asks to be enlarged, and afterwards the picture is back whole, with what the
// user had done in the dialog; the dialog then goes on as before.
#include <gtest/gtest.h>
#include <string>

#include "program_runs.h"
#include "screen_picture.h"
#include "screenxfer_dialogs.h"
#include "terminal_checks.h"
#include "testsupport/list_look.h"

using namespace std::chrono_literals;

namespace {

class ScreenxferResized : public testing::TestWithParam<ScreenxferDialog> {};

TEST_P(ScreenxferResized, PictureComesBackWhole) {
  const ScreenxferDialog& dialog = GetParam();
  const ScreenxferDialogFolder folder;
  const auto terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), dialog.arguments, {{"SCREENXFER_DRIVES", folder.Drives()}});
  ASSERT_TRUE(WaitToAnswer(*terminal, dialog.shows));
  terminal->Send(dialog.keys);
  ASSERT_TRUE(terminal->WaitUntil([&] { return dialog.showsKeysDone(*terminal); }));
  const ScreenPicture before = PictureOf(*terminal, 80, 25);

  terminal->Resize(60, 20);
  ASSERT_TRUE(terminal->WaitForText("Please enlarge the terminal to 80x24")) << terminal->ScreenText();
  terminal->Resize(80, 25);
  EXPECT_TRUE(terminal->WaitUntil([&] { return PictureOf(*terminal, 80, 25) == before; })) << terminal->ScreenText();

  terminal->Send("\x1b");  // cancel, or leave the message box
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
  ExpectTerminalGivenBack(*terminal);
}

INSTANTIATE_TEST_SUITE_P(EachDialog, ScreenxferResized, testing::ValuesIn(kScreenxferDialogs),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
