// screenxfer ended by SIGTERM, SIGHUP or SIGINT while each of its dialogs waits: the terminal is
// given back and the destination, and the folder, are as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "files/folder_lock_file.h"
#include "program_runs.h"
#include "screenxfer_dialogs.h"
#include "session_endings.h"
#include "terminal_checks.h"

using namespace std::chrono_literals;

namespace {

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // The folder's lock file, which a write makes and nobody removes, is no file the run left.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != kFolderLockFileName) names.insert(entry.path().filename());
  }
  return names;
}

// Each parameter pairs one dialog with one ending, so every dialog is tried with every entry of
// kEndings.
class ScreenxferSignalled : public testing::TestWithParam<std::tuple<ScreenxferDialog, Ending>> {};

TEST_P(ScreenxferSignalled, GivesTheTerminalBackAndLeavesTheDestination) {
  const auto& [dialog, ending] = GetParam();
  const ScreenxferDialogFolder folder;
  const std::vector<std::uint8_t> destinationBefore = folder.Destination();
  // Taken before the start, so a file the run leaves behind shows up as an extra name.
  const std::set<std::string> namesBefore = NamesIn(folder.Path());

  const auto terminal =
      StartOnTerminal(SCREENXFER, folder.Path(), dialog.arguments, {{"SCREENXFER_DRIVES", folder.Drives()}});
  // Without this wait the signal could arrive before the dialog is on the screen.
  ASSERT_TRUE(terminal->WaitForText(dialog.shows)) << terminal->ScreenText();
  terminal->Signal(ending.signalNumber);

  // The shell's way of writing an end by signal: SIGTERM, 15, gives 143.
  EXPECT_EQ(terminal->WaitForExit(5s), 128 + ending.signalNumber);
  ExpectTerminalGivenBack(*terminal);
  EXPECT_EQ(folder.Destination(), destinationBefore);
  EXPECT_EQ(NamesIn(folder.Path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(EachDialog, ScreenxferSignalled,
                         testing::Combine(testing::ValuesIn(kScreenxferDialogs), testing::ValuesIn(kEndings)),
                         [](const auto& run) {
                           // Test names must be unique and free of punctuation, so the two names
                           // are joined directly.
                           return std::string(std::get<0>(run.param).name) + std::get<1>(run.param).name;
                         });

}  // namespace
