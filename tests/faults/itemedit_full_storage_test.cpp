// itemedit saving where there is no room: a short items.dat on a full tmpfs, and a whole one
// past a file size limit. Each failed save says so and keeps the form on the changed record;
// the file keeps every byte it had. And creating items.dat where there is no room for it.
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
#include "terminal_checks.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kRecordBytes = 204;
constexpr std::size_t kLastRecordOffset = 98 * kRecordBytes;

enum class Room { kFullTmpfs, kFileSizeLimit };

// The folder itemedit runs in: a small tmpfs inside a scratch folder, filled up once the test
// has put its files there, or the scratch folder itself under a file size limit.
struct PlaceWithoutRoom {
  ScratchFolder folder;
  std::unique_ptr<FullFileSystem> tmpfs;
  std::string path = folder.Path().string();
  std::string whyNot;

  // False when the tmpfs cannot be mounted here.
  bool Prepare(Room room) {
    if (room != Room::kFullTmpfs) return true;
    tmpfs = FullFileSystem::Mount(folder.Path(), std::size_t{64} * 1024, &whyNot);
    if (tmpfs) path = tmpfs->Path().string();
    return tmpfs != nullptr;
  }
  std::unique_ptr<PtyTerminal> StartItemedit(Room room, rlim_t limitBytes) const {
    if (tmpfs) tmpfs->FillUp();
    std::optional<ScopedFileSizeLimit> limit;
    if (room == Room::kFileSizeLimit) limit.emplace(limitBytes);
    return StartOnTerminal(ITEMEDIT, path, {}, {{"VISUAL", ""}, {"TMUX_PANE", ""}});
  }
};

struct NoRoomCase {
  const char* name;
  Room room;
  std::size_t fileBytes;  // items.dat before the run
  rlim_t limit;           // kFileSizeLimit
};

const NoRoomCase kCases[] = {
    // Item 99 lies past the end of the short file, in blocks that the full tmpfs cannot give.
    {"ShortFileOnFullTmpfs", Room::kFullTmpfs, 20 * kRecordBytes, 0},
    // The limit cuts through item 99: a write would stop inside it.
    {"WholeFilePastSizeLimit", Room::kFileSizeLimit, 99 * kRecordBytes, kLastRecordOffset + 100},
};

void PrintTo(const NoRoomCase& noRoom, std::ostream* out) { *out << noRoom.name; }

class ItemeditWithoutRoom : public testing::TestWithParam<NoRoomCase> {};

TEST_P(ItemeditWithoutRoom, EachFailedSaveIsShownAndTheFileKept) {
  const NoRoomCase& noRoom = GetParam();
  PlaceWithoutRoom place;
  if (!place.Prepare(noRoom.room)) GTEST_SKIP() << place.whyNot;
  std::vector<std::uint8_t> before(noRoom.fileBytes);
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i % 7 == 0 ? i / 7 : 0);
  const std::string itemFile = place.path + "/items.dat";
  WriteBytes(itemFile, before);
  const std::unique_ptr<PtyTerminal> terminal = place.StartItemedit(noRoom.room, noRoom.limit);
  ASSERT_TRUE(terminal->WaitForText("Item Number: 01"));
  terminal->Send("[");  // item 01, unchanged, is not written
  ASSERT_TRUE(terminal->WaitForText("Item Number: 99"));
  terminal->Click(49, 15);  // Armour
  ASSERT_TRUE(terminal->WaitUntil([&] { return terminal->Style(51, 15).foreground == 15; }));

  terminal->Send("]");
  ASSERT_TRUE(terminal->WaitForText("UNABLE TO SAVE ITEM FILE")) << terminal->ScreenText();
  EXPECT_EQ(ReadBytes(itemFile), before);
  terminal->Send("\r");
  // The form back on the same record, the change still shown.
  ASSERT_TRUE(terminal->WaitUntil([&] {
    const std::string text = terminal->ScreenText();
    return text.find("UNABLE") == std::string::npos && text.find("Item Number: 99") != std::string::npos &&
           terminal->Style(51, 15).foreground == 15;
  })) << terminal->ScreenText();

  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitForText("UNABLE TO SAVE ITEM FILE"));
  terminal->Send("\r");
  EXPECT_EQ(terminal->WaitForExit(5s), 1);
  ExpectTerminalGivenBack(*terminal);
  EXPECT_EQ(ReadBytes(itemFile), before);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ItemeditWithoutRoom, testing::ValuesIn(kCases),
                         [](const auto& run) { return std::string(run.param.name); });

struct CreationCase {
  const char* name;
  Room room;
  rlim_t limit;  // kFileSizeLimit
};

const CreationCase kCreationCases[] = {
    {"OnFullTmpfs", Room::kFullTmpfs, 0},
    // The limit cuts through item 50.
    {"PastSizeLimit", Room::kFileSizeLimit, 49 * kRecordBytes + 10},
};

void PrintTo(const CreationCase& creation, std::ostream* out) { *out << creation.name; }

class ItemeditCreatingWithoutRoom : public testing::TestWithParam<CreationCase> {};

// A new items.dat that cannot be written whole is removed again: the fatal message, status 1,
// and no short file left for the next run to take for the item file.
TEST_P(ItemeditCreatingWithoutRoom, TheHalfMadeFileIsRemovedAndTheRunFatal) {
  const CreationCase& creation = GetParam();
  PlaceWithoutRoom place;
  if (!place.Prepare(creation.room)) GTEST_SKIP() << place.whyNot;
  const std::unique_ptr<PtyTerminal> terminal = place.StartItemedit(creation.room, creation.limit);
  EXPECT_EQ(terminal->WaitForExit(5s), 1);
  EXPECT_EQ(terminal->RowText(3).rfind("ERROR: unable to open item file ", 0), 0u) << terminal->ScreenText();
  EXPECT_EQ(terminal->ScreenText().find("Item Number"), std::string::npos);
  // Before the form's first picture: the terminal was never switched over.
  EXPECT_FALSE(terminal->AlternateScreen());
  EXPECT_NE(terminal->Modes().c_lflag & ICANON, 0u);
  EXPECT_FALSE(std::filesystem::exists(place.path + "/items.dat"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, ItemeditCreatingWithoutRoom, testing::ValuesIn(kCreationCases),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
