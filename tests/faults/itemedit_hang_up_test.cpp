// The terminal hung up while itemedit waits in each of its dialogs, after a change to the
// record: idle until then, it saves the record and ends at once.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "itemedit_dialogs.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

class ItemeditHungUp : public testing::TestWithParam<ItemeditDialog> {};

TEST_P(ItemeditHungUp, SavesAndEndsWithinASecondWithoutSpinning) {
  ItemeditInDialog run;
  ASSERT_TRUE(run.Start(GetParam())) << run.Terminal().ScreenText();
  ExpectIdleWhileWaiting(run.Terminal());

  run.Terminal().HangUp();  // the editor, too, gets the hang-up's SIGHUP
  EXPECT_EQ(run.Terminal().WaitForExit(1s), 128 + SIGHUP);
  EXPECT_EQ(run.ItemFile(), ItemeditInDialog::SavedChange());
}

INSTANTIATE_TEST_SUITE_P(EachDialog, ItemeditHungUp, testing::ValuesIn(kItemeditDialogs),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
