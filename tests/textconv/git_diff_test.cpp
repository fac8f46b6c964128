#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screenfile/screen_record.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

// A shell command's standard output; fails the test when it does not succeed.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return text;
}

// The lines a diff adds or removes, without its headers.
std::vector<std::string> ChangedLines(const std::string& diff) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < diff.size()) {
    const std::size_t end = diff.find('\n', start);
    const std::string line = diff.substr(start, end - start);
    if ((line.starts_with('+') && !line.starts_with("+++")) || (line.starts_with('-') && !line.starts_with("---"))) {
      lines.push_back(line);
    }
    start = end == std::string::npos ? diff.size() : end + 1;
  }
  return lines;
}

// The repository of a world, set up as the README says.
class GitDiffTest : public ::testing::Test {
 protected:
  InScratchFolder folder;

  void SetUp() override {
    std::filesystem::copy_file(SAMPLES_DIR "/worlds.dat", "worlds.dat");
    std::filesystem::copy_file(SAMPLES_DIR "/items/items.dat", "items.dat");
    WriteBytes(".gitattributes", Text("*.dat diff=screens\nitems.dat diff=items\n"));
    Git("init -q .");
    Git(std::string("config diff.screens.textconv '") + SCREENART + " text'");
    Git(std::string("config diff.items.textconv '") + ITEMEDIT + " -text'");
    Git("add .gitattributes worlds.dat items.dat");
    Git("-c user.name=Builder -c user.email=builder@example.org commit -q -m world");
  }

  static std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

  static std::string Git(const std::string& arguments) {
    // Away from the user's and the system's settings.
    return Output("HOME=\"$PWD\" GIT_CONFIG_NOSYSTEM=1 git " + arguments);
  }
};

TEST_F(GitDiffTest, ShowsExactlyTheChangedLinesOfBothFiles) {
  WriteBytes("price.csv", Text("item,goldValue\n2,130\n"));
  Output(std::string(ITEMEDIT) + " -import price.csv");
  // Entry 1, column 5 of row 3: yellow on red.
  std::vector<std::uint8_t> worlds = ReadBytes("worlds.dat");
  const auto cell = static_cast<std::size_t>(RecordCellOffset(4, 2));
  worlds[cell] = 14;
  worlds[cell + 1] = 4;
  WriteBytes("worlds.dat", worlds);

  const std::vector<std::string> changed = ChangedLines(Git("diff --no-color"));
  ASSERT_EQ(changed.size(), 4u) << Git("diff --no-color");
  EXPECT_EQ(changed[0], "-goldValue: 120");
  EXPECT_EQ(changed[1], "+goldValue: 130");
  // Row 3's colour line: one cell's two digits differ.
  ASSERT_EQ(changed[2].size(), 161u);
  ASSERT_EQ(changed[3].size(), 161u);
  EXPECT_EQ(changed[2].substr(1, 8) + changed[2].substr(11), changed[3].substr(1, 8) + changed[3].substr(11));
  EXPECT_EQ(changed[3].substr(9, 2), "e4");
  EXPECT_NE(changed[2].substr(9, 2), "e4");
}

}  // namespace
