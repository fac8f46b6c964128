// Files with unusual names chosen in the file browser, by keys, as the source and as the
// destination: the record is copied into and out of exactly that file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "program_runs.h"
#include "terminal_checks.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

using namespace std::chrono_literals;

namespace {

struct UnusualName {
  const char* label;
  std::string name;
};

// "-sE" is also an option this test passes, so it shows whether a picked name is mistaken for one.
// In NotUtf8, 0xFF and 0xFE occur nowhere in UTF-8, and 0xC3 lacks its continuation byte. Longest
// comes to 251 + 4 = 255 bytes, the usual limit for one file name on Linux.
const UnusualName kNames[] = {
    {"Spaces", "two  spaces here.dat"},
    {"Quotes", "it's a \"quoted\" name.dat"},
    {"LeadingMinus", "-sE"},
    {"NotUtf8", "bytes \xff\xfe\x80\xc3(.dat"},
    {"UpperCase", "WORLD.DAT"},
    {"Longest", std::string(251, 'n') + ".dat"},
};

enum class Role { kSource, kDestination };

// GoogleTest calls these to describe a failing parameter; the label keeps raw bytes and quotes out
// of its output.
void PrintTo(const UnusualName& unusual, std::ostream* out) { *out << unusual.label; }
void PrintTo(Role role, std::ostream* out) { *out << (role == Role::kSource ? "Source" : "Destination"); }

class ScreenxferUnusualName : public testing::TestWithParam<std::tuple<UnusualName, Role>> {};

TEST_P(ScreenxferUnusualName, PickedByKeysCopiesThatFile) {
  const auto& [unusual, role] = GetParam();
  const ScratchFolder folder;
  // The browser's folder holds the one file to pick; the other file lies outside it.
  const std::filesystem::path browsed = folder.Path() / "browsed";
  std::filesystem::create_directory(browsed);
  const std::string picked = (browsed / unusual.name).string();
  const std::string other = folder / "other.dat";
  const RecordBytes sourceRecord = MakeRecord("Moved", 7);
  const RecordBytes destinationRecord = MakeRecord("Stays", 8);

  std::vector<std::string> arguments;
  if (role == Role::kSource) {
    WriteScreenFile(picked, {sourceRecord});
    WriteScreenFile(other, {destinationRecord});
    arguments = {"-sE", "1", "-dF", other, "-dE", "0"};
  } else {
    WriteScreenFile(other, {sourceRecord});
    WriteScreenFile(picked, {destinationRecord});
    arguments = {other, "-sE", "1", "-dE", "0"};
  }
  const auto terminal =
      StartOnTerminal(SCREENXFER, browsed.string(), arguments, {{"SCREENXFER_DRIVES", "C=" + browsed.string()}});
  ASSERT_TRUE(terminal->WaitForText(role == Role::kSource ? "Source File Name:" : "Destination File Name:"));
  terminal->Send("\t\t\r");  // the file list, its first and only name, accepted

  EXPECT_EQ(terminal->WaitForExit(5s), 0) << terminal->ScreenText();
  ExpectTerminalGivenBack(*terminal);
  const std::vector<std::uint8_t> result = ReadBytes(role == Role::kSource ? other : picked);
  ASSERT_EQ(result.size(), 2 * kScreenRecordSize);
  EXPECT_EQ(EntryOf(result, 1), destinationRecord);
  EXPECT_EQ(EntryOf(result, 2), sourceRecord);
  // A folder written to keeps the lock file the write made; one only read gets nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(browsed), std::filesystem::directory_iterator()),
            role == Role::kSource ? 1 : 2)
      << "a file of another name was made";
}

// Six names in two roles give twelve runs, such as SpacesAsSource. The suffix keeps the two runs
// of a name distinct.
INSTANTIATE_TEST_SUITE_P(EachName, ScreenxferUnusualName,
                         testing::Combine(testing::ValuesIn(kNames),
                                          testing::Values(Role::kSource, Role::kDestination)),
                         [](const auto& run) {
                           return std::string(std::get<0>(run.param).label) +
                                  (std::get<1>(run.param) == Role::kSource ? "AsSource" : "AsDestination");
                         });

}  // namespace
