/*
 * Checks both folder types over their lifetime: scratch folders are distinct, start empty and
 * vanish with their contents, and InScratchFolder restores the current folder before its own is
 * gone.
 */
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsFreshAndOwnAndGoesWithEverythingInIt) {
  // Declared outside the scope, as the paths are checked after the folders are destroyed.
  fs::path first;
  fs::path second;
  {
    const ScratchFolder one;
    const ScratchFolder other;
    first = one.Path();
    second = other.Path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    // The path must hold no symbolic links, or comparing it with the current folder could fail for
    // the same place.
    EXPECT_EQ(first, fs::canonical(first));
    fs::create_directories(one.Path() / "deep/er");
    std::ofstream(one / "deep/er/file") << "x";
    EXPECT_TRUE(fs::exists(first / "deep/er/file"));
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST(InScratchFolder, IsTheCurrentFolderWhileItLivesAndGivesTheOldOneBack) {
  const fs::path before = fs::current_path();
  fs::path inside;
  {
    const InScratchFolder here;
    inside = here.Path();
    EXPECT_EQ(fs::current_path(), inside);
    // The name is relative, so the file lands in the scratch folder only if that is really the
    // current one.
    std::ofstream("items.dat") << "x";
    EXPECT_TRUE(fs::exists(here / "items.dat"));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(inside));
}

}  // namespace
