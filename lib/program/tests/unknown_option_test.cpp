#include "program/unknown_option.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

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

// The arguments are UTF-8 on every system; on Windows a narrow path would be read in the ANSI code
// page, and a name beyond ASCII taken for an option.
TEST(NameExistsInFileSystem, SeesNamesBeyondAscii) {
  const ScratchFolder folder;
  const std::string name = folder / "-caf\xC3\xA9.dat";
  std::ofstream(PathOfUtf8(name)) << "x";
  EXPECT_TRUE(NameExistsInFileSystem(name));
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
