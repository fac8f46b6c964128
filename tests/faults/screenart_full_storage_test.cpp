// screenart exporting into a folder on a full file system: the first picture that finds no room
// ends the run with the file and the reason, and leaves no part of it behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "full_storage.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

TEST(ScreenartWithoutRoom, ExportOfAllEntriesNamesThePictureAndTheReason) {
  const ScratchFolder folder;
  WriteScreenFile(folder / "worlds.dat", {MakeRecord("Castle Gate", 1), MakeRecord("Harbour", 2)});
  std::string whyNot;
  const std::unique_ptr<FullFileSystem> tmpfs = FullFileSystem::Mount(folder.Path(), std::size_t{256} * 1024, &whyNot);
  if (!tmpfs) GTEST_SKIP() << whyNot;
  tmpfs->FillUp();
  const std::string pictures = tmpfs->Path().string();
  const std::string command = std::string("'") + SCREENART + "' export '" + (folder / "worlds.dat") + "' all '" +
                              pictures + "' -format ans > '" + (folder / "out.txt") + "' 2> '" + (folder / "err.txt") +
                              "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<std::uint8_t> bytes = ReadBytes(folder / "err.txt");
  const std::string err(bytes.begin(), bytes.end());
  // After the notes on what the picture's colours and characters lose in ANSI text.
  EXPECT_TRUE(err.ends_with("\nscreenart: cannot write the file: " + pictures +
                            "/1-Castle Gate.ans: No space left on device\n"))
      << err;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmpfs->Path())) {
    if (entry.path().filename().string().find(".ans") != std::string::npos) left.push_back(entry.path());
  }
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
