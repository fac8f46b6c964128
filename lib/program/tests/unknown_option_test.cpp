#include "program/unknown_option.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "testsupport/scratch_folder.h"

namespace {

struct Case {
  const char* argument;
  bool exists;
  bool unknown;
};

class UnknownOptionTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnknownOptionTest, OnlyAMinusSignWithoutAFileIsReported) {
  const Case c = GetParam();
  EXPECT_EQ(IsUnknownOption(c.argument, [&](std::string_view) { return c.exists; }), c.unknown);
}

INSTANTIATE_TEST_SUITE_P(Arguments, UnknownOptionTest,
                         ::testing::Values(Case{"-destfile", false, true}, Case{"-destfile", true, false},
                                           Case{"-", false, true}, Case{"--", false, true},
                                           Case{"worlds.dat", false, false}, Case{"", false, false},
                                           Case{"a-b", false, false}));

TEST(NameExistsInFileSystem, SeesFilesAndDirectories) {
  const ScratchFolder folder;
  const std::filesystem::path& directory = folder.Path();
  std::filesystem::create_directories(directory / "-folder");
  std::ofstream(directory / "-file") << "x";

  EXPECT_TRUE(NameExistsInFileSystem((directory / "-file").string()));
  EXPECT_TRUE(NameExistsInFileSystem((directory / "-folder").string()));
  EXPECT_FALSE(NameExistsInFileSystem((directory / "-none").string()));
}

// Arguments come in UTF-8 on every system.
TEST(NameExistsInFileSystem, ReadsTheNameAsUtf8) {
  const ScratchFolder folder;
  std::ofstream(folder.Path() / std::u8string(u8"-\u00e6ble")) << "x";
  EXPECT_TRUE(NameExistsInFileSystem(folder / "-\xC3\xA6"
                                              "ble"));
}

TEST(NameExistsInFileSystem, SeesDanglingLinks) {
  const ScratchFolder folder;
  const std::filesystem::path& directory = folder.Path();
  std::error_code error;
  // Windows makes symbolic links only for the privileged, and wine makes none.
  std::filesystem::create_symlink(directory / "nowhere", directory / "-link", error);
  if (error) GTEST_SKIP() << "no symbolic link here: " << error.message();

  EXPECT_TRUE(NameExistsInFileSystem((directory / "-link").string()));
}

}  // namespace
