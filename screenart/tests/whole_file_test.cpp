/*
 * Checks that a write either leaves exactly the given bytes under the name or throws CommandError
 * and leaves the folder unchanged. Each test has a scratch folder of its own. The bytes are read
 * back through a plain stream, and the folder is listed so that a helper file left behind would
 * show.
 */
#include "whole_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <vector>

#include "command_error.h"
#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
  return entries;
}

TEST(WriteWholeFile, WritesANewFileAndReplacesAnOldOneLeavingNothingBeside) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / fs::path(u8"bild-\u00e6.png");
  const std::vector<std::uint8_t> first = {'P', 'N', 'G', 0, 1};
  WriteWholeFile(Utf8OfPath(file), first);
  EXPECT_EQ(BytesOf(file), first);
  const std::vector<std::uint8_t> second(70'000, 0xA5);
  WriteWholeFile(Utf8OfPath(file), second);
  EXPECT_EQ(BytesOf(file), second);
  EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path>{file.filename()});
  // An empty vector still replaces the 70,000 bytes: the file stays, with size 0.
  WriteWholeFile(Utf8OfPath(file), {});
  EXPECT_EQ(fs::file_size(file), 0U);
}

TEST(WriteWholeFile, AFileThatCannotBeWrittenLeavesTheFolderAsItWas) {
  const ScratchFolder folder;
  EXPECT_THROW(WriteWholeFile(folder / "missing/picture.png", {1, 2, 3}), CommandError);
  // A folder in the place of the file: the new file cannot go over it.
  fs::create_directory(folder.Path() / "taken");
  // The temporary stream closes at the end of this statement, so the folder is non-empty before
  // the write is tried.
  std::ofstream(folder.Path() / "taken" / "inside") << "x";
  EXPECT_THROW(WriteWholeFile(folder / "taken", {1, 2, 3}), CommandError);
  // The listing does not descend, so a single name also shows that the first failure did not
  // create "missing".
  EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path>{"taken"});
  EXPECT_TRUE(fs::is_directory(folder.Path() / "taken"));
}

}  // namespace
