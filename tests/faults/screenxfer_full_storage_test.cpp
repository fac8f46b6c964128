// screenxfer writing to a destination that has no room left: on a full tmpfs and past a file
// size limit, appending, overwriting and creating. The message names the write, the destination
// keeps every byte and its length (a destination that the copy was creating is gone again),
// and nothing is reported as copied.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "full_storage.h"
#include "program_runs.h"
#include "screenfile/screen_file.h"
#include "terminal_checks.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

using namespace std::chrono_literals;

namespace {

enum class Room { kFullTmpfs, kFileSizeLimit };

struct NoRoomCase {
  const char* name;
  Room room;
  const char* destinationEntry;
  rlim_t limit;  // for kFileSizeLimit
  bool destinationExists = true;
};

constexpr rlim_t kRecord = kScreenRecordSize;

const NoRoomCase kCases[] = {
    {"AppendOnFullTmpfs", Room::kFullTmpfs, "0", 0},
    {"AppendPastSizeLimit", Room::kFileSizeLimit, "0", 3 * kRecord + kRecord / 2},
    // The file is already longer than the limit: the write stops inside the old last entry.
    {"OverwriteAcrossSizeLimit", Room::kFileSizeLimit, "3", 2 * kRecord + kRecord / 2},
    {"NewFileOnFullTmpfs", Room::kFullTmpfs, "0", 0, false},
    {"NewFilePastSizeLimit", Room::kFileSizeLimit, "0", kRecord / 2, false},
};

void PrintTo(const NoRoomCase& noRoom, std::ostream* out) { *out << noRoom.name; }

class ScreenxferWithoutRoom : public testing::TestWithParam<NoRoomCase> {};

TEST_P(ScreenxferWithoutRoom, ReportsTheWriteAndKeepsTheDestination) {
  const NoRoomCase& noRoom = GetParam();
  const ScratchFolder folder;
  WriteScreenFile(folder / "src.dat", NumberedRecords(2));
  std::unique_ptr<FullFileSystem> tmpfs;
  std::string destination = folder / "dst.dat";
  if (noRoom.room == Room::kFullTmpfs) {
    std::string whyNot;
    tmpfs = FullFileSystem::Mount(folder.Path(), std::size_t{256} * 1024, &whyNot);
    if (!tmpfs) GTEST_SKIP() << whyNot;
    destination = (tmpfs->Path() / "dst.dat").string();
  }
  if (noRoom.destinationExists) {
    WriteScreenFile(destination, {MakeRecord("Castle", 1), MakeRecord("Harbour", 2), MakeRecord("Cave", 3)});
  }
  const std::vector<std::uint8_t> before =
      noRoom.destinationExists ? ReadBytes(destination) : std::vector<std::uint8_t>{};
  const auto destinationAsItWas = [&] {
    EXPECT_EQ(std::filesystem::exists(destination), noRoom.destinationExists);
    if (noRoom.destinationExists) {
      EXPECT_EQ(ReadBytes(destination), before);
    }
  };
  if (tmpfs) tmpfs->FillUp();

  const std::vector<std::string> arguments = {"src.dat", destination, "-sE", "2", "-dE", noRoom.destinationEntry};
  std::unique_ptr<PtyTerminal> terminal;
  {
    std::optional<ScopedFileSizeLimit> limit;
    if (noRoom.room == Room::kFileSizeLimit) limit.emplace(noRoom.limit);
    terminal = StartOnTerminal(SCREENXFER, folder.Path(), arguments);
  }

  ASSERT_TRUE(terminal->WaitForText("UNABLE TO WRITE DESTINATION FILE")) << terminal->ScreenText();
  destinationAsItWas();
  terminal->Send("\r");
  EXPECT_EQ(terminal->WaitForExit(5s), 2);
  ExpectTerminalGivenBack(*terminal);
  destinationAsItWas();
  // A journal that the limit kept from being rolled back at once goes with the next opening.
  FileFailure ignored;
  OpenScreenFile(destination, &ignored);
  destinationAsItWas();
  EXPECT_FALSE(std::filesystem::exists(destination + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, ScreenxferWithoutRoom, testing::ValuesIn(kCases),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
