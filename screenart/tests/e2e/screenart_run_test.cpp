// The real program on the bundled samples: export and import again leave the file as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "screenfile/screen_record.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

struct Outcome {
  int status;
  std::string out;
};

// Standard output and error together, as a person at a terminal sees them.
Outcome Screenart(const std::string& arguments) {
  const std::string command = std::string(SCREENART) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  std::array<char, 512> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string EntryArguments(const char* command, const std::string& file, int entry, const std::string& art) {
  return std::string(command) + " " + file + " " + std::to_string(entry) + " " + art;
}

// How import's report of what it wrote begins.
std::string ImportReportStart(const std::string& file, int entry, const std::string& art) {
  return art + " -> " + file + " entry " + std::to_string(entry) + " ";
}

TEST(ScreenartRun, ExportThenImportOfEverySampleEntryLeavesTheFileAsItWas) {
  ScratchFolder folder;
  for (const char* name : {"worlds.dat", "towns.dat"}) {
    const std::string copy = folder / name;
    std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / name, copy);
    const std::vector<std::uint8_t> original = ReadBytes(copy);
    const auto entries = static_cast<int>(original.size() / kScreenRecordSize);
    for (int entry = 1; entry <= entries; ++entry) {
      for (const char* ending : {".ans", ".bin", ".xb"}) {
        const std::string art = folder / ("entry" + std::to_string(entry) + ending);
        const Outcome exported = Screenart(EntryArguments("export", copy, entry, art));
        ASSERT_EQ(exported.status, 0) << exported.out;
        const Outcome imported = Screenart(EntryArguments("import", copy, entry, art));
        ASSERT_EQ(imported.status, 0) << imported.out;
        ASSERT_EQ(imported.out.rfind(ImportReportStart(copy, entry, art), 0), 0u) << imported.out;
      }
    }
    EXPECT_EQ(ReadBytes(copy), original) << name;
  }
}

TEST(ScreenartRun, AFileThatIsNotWhatItsNameSaysIsRefused) {
  ScratchFolder folder;
  const std::string copy = folder / "worlds.dat";
  std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / "worlds.dat", copy);
  ASSERT_EQ(Screenart("export " + copy + " 1 " + folder / "castle.xb").status, 0);
  std::filesystem::rename(folder / "castle.xb", folder / "castle.ans");
  const Outcome run = Screenart("import " + copy + " 1 " + folder / "castle.ans");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "screenart: " + folder / "castle.ans" + ": not ANSI art: its SAUCE record says XBin data\n");
  EXPECT_EQ(ReadBytes(copy), ReadBytes((std::filesystem::path(SAMPLES_DIR) / "worlds.dat").string()));
}

}  // namespace
