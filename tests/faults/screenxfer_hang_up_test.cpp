// The terminal hung up while each dialog of screenxfer waits: the program, idle until then, ends
// at once as the hang-up's SIGHUP would end it, and the destination is untouched.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

#include "program_runs.h"
#include "screenxfer_dialogs.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

class ScreenxferHungUp : public testing::TestWithParam<ScreenxferDialog> {};

TEST_P(ScreenxferHungUp, EndsWithinASecondWithoutSpinning) {
  const ScreenxferDialog& dialog = GetParam();
  const ScreenxferDialogFolder folder;
  const std::vector<std::uint8_t> destinationBefore = folder.Destination();
  const auto terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), dialog.arguments, {{"SCREENXFER_DRIVES", folder.Drives()}});
  ASSERT_TRUE(terminal->WaitForText(dialog.shows));

  ExpectIdleWhileWaiting(*terminal);

  terminal->HangUp();
  EXPECT_EQ(terminal->WaitForExit(1s), 128 + SIGHUP);
  EXPECT_EQ(folder.Destination(), destinationBefore);
}

INSTANTIATE_TEST_SUITE_P(EachDialog, ScreenxferHungUp, testing::ValuesIn(kScreenxferDialogs),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
