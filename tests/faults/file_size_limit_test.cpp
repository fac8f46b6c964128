// Each program run from a shell under a low "ulimit -f": every write that would pass the limit
// fails with one message, the file it was writing stays as it was, and nothing is left beside it
// (no journal, no new file). Without the program's own set-up first, the signal that the limit
// raises would end it halfway instead.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

namespace fs = std::filesystem;

// In 512-byte blocks: below every file the cases write, above every file they only read.
constexpr int kLimitBlocks = 4;

struct LimitedRun {
  const char* name;
  std::string command;  // run in the folder, its program's path first
  const char* target;   // the file it would write
};

std::map<std::string, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

std::string Quoted(const char* program) { return std::string("'") + program + "'"; }

TEST(UnderAFileSizeLimit, EveryProgramFailsWithOneMessageAndLeavesTheFolderAsItWas) {
  const LimitedRun runs[] = {
      {"screenxfer appends", Quoted(SCREENXFER) + " src.dat dst.dat -srceEntry 1 -destEntry 0", "dst.dat"},
      {"screenxfer overwrites", Quoted(SCREENXFER) + " src.dat dst.dat -srceEntry 1 -destEntry 3", "dst.dat"},
      {"screenart exports", Quoted(SCREENART) + " export src.dat 1 picture.bin", "picture.bin"},
      {"screenart imports", Quoted(SCREENART) + " import dst.dat 0 art.bin", "dst.dat"},
      {"itemedit exports", Quoted(ITEMEDIT) + " -export items.csv", "items.csv"},
      {"itemedit imports", Quoted(ITEMEDIT) + " -import table.csv", "items.dat"},
  };
  for (const LimitedRun& run : runs) {
    SCOPED_TRACE(run.name);
    const InScratchFolder folder;
    WriteScreenFile("src.dat", NumberedRecords(3));
    WriteScreenFile("dst.dat", NumberedRecords(3));
    WriteBytes("art.bin", std::vector<std::uint8_t>(std::size_t{80} * 20 * 2, 0x41));
    WriteBytes("items.dat", std::vector<std::uint8_t>(20196, 0));
    ASSERT_EQ(std::system((Quoted(ITEMEDIT) + " -export table.csv 2>/dev/null").c_str()), 0);
    // The table then changes every item, so that the import has everything to write.
    WriteBytes("items.dat", std::vector<std::uint8_t>(20196, 1));
    WriteBytes("items.csv", {'o', 'l', 'd'});
    WriteBytes("picture.bin", {'o', 'l', 'd'});
    const auto before = FilesIn(folder.Path());
    const std::string shell =
        "ulimit -f " + std::to_string(kLimitBlocks) + "; " + run.command + " < /dev/null > out.txt 2> err.txt";
    const int status = std::system(shell.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_NE(WEXITSTATUS(status), 0);
    // One failure, naming the file (a note on the picture's colours may come before it).
    const std::vector<std::uint8_t> bytes = ReadBytes("err.txt");
    const std::string err(bytes.begin(), bytes.end());
    const std::size_t at = err.find("File too large");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(at, err.rfind("File too large")) << err;
    const std::size_t lineStart = err.rfind('\n', at) == std::string::npos ? 0 : err.rfind('\n', at) + 1;
    EXPECT_NE(err.substr(lineStart, at - lineStart).find(run.target), std::string::npos) << err;
    fs::remove("out.txt");
    fs::remove("err.txt");
    // The folder's lock file stays wherever a writer has been, by design.
    auto after = FilesIn(folder.Path());
    after.erase("screentools.lock");
    EXPECT_EQ(after, before);
    EXPECT_EQ(ReadBytes(run.target), before.at(run.target));
  }
}

}  // namespace
