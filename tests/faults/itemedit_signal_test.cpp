// itemedit ended by SIGTERM, SIGHUP or SIGINT in each of its dialogs, after a change to the
// record: the change is saved, the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <tuple>

#include "itemedit_dialogs.h"
#include "session_endings.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

class ItemeditSignalled : public testing::TestWithParam<std::tuple<ItemeditDialog, Ending>> {};

TEST_P(ItemeditSignalled, SavesTheRecordAndGivesTheTerminalBack) {
  const auto& [dialog, ending] = GetParam();
  ItemeditInDialog run;
  ASSERT_TRUE(run.Start(dialog)) << run.Terminal().ScreenText();
  run.Terminal().Signal(ending.signalNumber);
  // The signal reached itemedit alone; it acts on it once its editor has ended.
  if (dialog.editorRuns) run.Terminal().Send("\r");

  EXPECT_EQ(run.Terminal().WaitForExit(5s), 128 + ending.signalNumber);
  ExpectTerminalGivenBack(run.Terminal());
  EXPECT_EQ(run.ItemFile(), ItemeditInDialog::SavedChange());
}

INSTANTIATE_TEST_SUITE_P(EachDialog, ItemeditSignalled,
                         testing::Combine(testing::ValuesIn(kItemeditDialogs), testing::ValuesIn(kEndings)),
                         [](const auto& run) {
                           return std::string(std::get<0>(run.param).name) + std::get<1>(run.param).name;
                         });

}  // namespace
