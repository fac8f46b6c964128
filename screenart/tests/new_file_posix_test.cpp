// screenart new where POSIX has what Windows has not: symbolic links, modes, and files opened
// relative to a folder. The new file is born private and made in the folder that was locked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "screenart_run.h"
#include "swap_before.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

TEST(NewScreenFilePosix, IsBornPrivateAndGetsTheUsualModeOnceWhole) {
  const ScratchFolder folder;
  const std::string file = folder / "world.dat";
  fs::perms whileWritten = fs::perms::unknown;
  {
    SwapBefore atWrite(FileOperationKind::kWrite, file, [&] { whileWritten = ModeOf(file); });
    ASSERT_EQ(Screenart({"new", file, "2"}).status, 0);
  }
  EXPECT_EQ(whileWritten, fs::perms::owner_read | fs::perms::owner_write);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(file), static_cast<fs::perms>(0666 & ~mask));
}

// A folder swapped for a link to another between the lock and the creation gets nothing into the
// other: the file is made in the folder that was opened and locked, or not at all.
TEST(NewScreenFilePosix, AFolderSwappedForALinkGetsNothingOfTheNewFile) {
  const ScratchFolder folder;
  fs::create_directory(folder / "world");
  fs::create_directory(folder / "elsewhere");
  const std::string file = fs::canonical(folder / "world").string() + "/mine.dat";
  {
    SwapBefore atCreation(FileOperationKind::kCreate, file, [&] {
      fs::rename(folder / "world", folder / "world-moved");
      fs::create_directory_symlink(folder / "elsewhere", folder / "world");
    });
    Screenart({"new", file, "1"});
  }
  EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

TEST(NewScreenFilePosix, ALinkToNothingAtTheNameIsRefusedAndStays) {
  const ScratchFolder folder;
  fs::create_symlink(folder / "nothing.dat", folder / "dangling.dat");
  const Outcome run = Screenart({"new", folder / "dangling.dat", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: cannot create the screen file: " + (folder / "dangling.dat") +
                         ": a symbolic link to " + (folder / "nothing.dat") + ", which does not exist\n");
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.dat"));
  EXPECT_FALSE(fs::exists(folder / "nothing.dat"));
}

}  // namespace
