#include "item_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <filesystem>

#include "scratch_directory.h"

namespace {

constexpr std::size_t kFileBytes = kItemRecordBytes * kItemCount;

class ItemFileTest : public ::testing::Test {
 protected:
  ScratchDirectory directory;

  static ItemFile Open() {
    std::optional<ItemFile> file = TryOpenItemFile(kItemFileName);
    EXPECT_TRUE(file.has_value());
    return std::move(*file);
  }
};

TEST_F(ItemFileTest, MissingFileIsCreatedWith99ZeroRecords) {
  { const ItemFile file = Open(); }
  const std::vector<std::uint8_t> bytes = ReadWholeFile(kItemFileName);
  ASSERT_EQ(bytes.size(), 20196u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 20196);
}

TEST_F(ItemFileTest, ExistingFileIsNeitherTruncatedNorFilled) {
  std::vector<std::uint8_t> bytes(3 * kItemRecordBytes + 17, 0x5A);
  WriteWholeFile(kItemFileName, bytes);
  { const ItemFile file = Open(); }
  EXPECT_EQ(ReadWholeFile(kItemFileName), bytes);
}

TEST_F(ItemFileTest, RecordsAreReadAndWrittenWholeAtTheirIndex) {
  ItemFile file = Open();
  for (const int index : {0, 1, 57, 98}) ASSERT_TRUE(WriteItem(file, index, PatternRecord(static_cast<std::uint8_t>(index))));
  CloseItemFile(file);
  EXPECT_FALSE(file.IsOpen());

  const std::vector<std::uint8_t> bytes = ReadWholeFile(kItemFileName);
  ASSERT_EQ(bytes.size(), kFileBytes);
  for (const int index : {0, 1, 57, 98}) EXPECT_EQ(RecordAt(bytes, index), PatternRecord(static_cast<std::uint8_t>(index)));
  EXPECT_EQ(RecordAt(bytes, 2), ItemRecord{});
  EXPECT_EQ(RecordAt(bytes, 97), ItemRecord{});

  const ItemFile reopened = Open();
  ItemRecord record{};
  ReadItem(reopened, 57, record);
  EXPECT_EQ(record, PatternRecord(57));
}

TEST_F(ItemFileTest, ARecordPastTheEndOfAShortFileStartsBlankAndIsWrittenAtItsPlace) {
  std::vector<std::uint8_t> bytes(2 * kItemRecordBytes + 100, 0x77);
  WriteWholeFile(kItemFileName, bytes);
  ItemFile file = Open();

  ItemRecord record = PatternRecord(9);
  ReadItem(file, 40, record);
  EXPECT_EQ(record, ItemRecord{}) << "the record shown before must not appear under the new number";

  ReadItem(file, 2, record);  // the 100 bytes the file has, then zeros
  EXPECT_EQ(std::count(record.begin(), record.begin() + 100, 0x77), 100);
  EXPECT_EQ(std::count(record.begin() + 100, record.end(), 0), 104);

  ASSERT_TRUE(WriteItem(file, 40, PatternRecord(40)));
  CloseItemFile(file);
  const std::vector<std::uint8_t> after = ReadWholeFile(kItemFileName);
  ASSERT_EQ(after.size(), 41 * kItemRecordBytes);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
  EXPECT_TRUE(std::all_of(after.begin() + static_cast<std::ptrdiff_t>(bytes.size()),
                          after.begin() + 40 * static_cast<std::ptrdiff_t>(kItemRecordBytes),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(RecordAt(after, 40), PatternRecord(40));
}

TEST(ItemFileWrite, AFullDeviceIsAFailedSave) {
  std::optional<ItemFile> full = TryOpenItemFile("/dev/full");
  ASSERT_TRUE(full.has_value());
  EXPECT_FALSE(WriteItem(*full, 3, PatternRecord(3)));
}

// In a child of the test (a limit cannot be lifted again): exits 3 when the save reports failure.
[[noreturn]] void SaveUnderFileSizeLimit(rlim_t limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // as itemedit does, so that the write comes back short
  const rlimit limit{limitBytes, limitBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::optional<ItemFile> file = TryOpenItemFile(kItemFileName);
  std::exit(file && !WriteItem(*file, 2, PatternRecord(2)) ? 3 : 0);
}

TEST_F(ItemFileTest, AShortWriteAtAFileSizeLimitIsAFailedSave) {
  WriteWholeFile(kItemFileName, std::vector<std::uint8_t>(2 * kItemRecordBytes, 0));
  EXPECT_EXIT(SaveUnderFileSizeLimit(2 * kItemRecordBytes + 100), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(std::filesystem::file_size(kItemFileName), 2 * kItemRecordBytes + 100);
}

TEST_F(ItemFileTest, AFileThatCanBeNeitherOpenedNorCreatedIsFatal) {
  std::filesystem::create_directory(kItemFileName);
  EXPECT_FALSE(TryOpenItemFile(kItemFileName).has_value());
  EXPECT_EXIT(
      {
        std::freopen("stdout.txt", "w", stdout);
        OpenItemFile();
      },
      ::testing::ExitedWithCode(1), "");
  const std::vector<std::uint8_t> printed = ReadWholeFile("stdout.txt");
  EXPECT_EQ(std::string(printed.begin(), printed.end()), "\n\nERROR: unable to open item file\n");
}

// Numbers are little-endian two's complement at their offsets, whatever their value.
TEST(ItemRecordLayout, NumbersAtTheirOffsets) {
  struct Case {
    NumberFieldLayout field;
    std::int32_t value;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {item_layout::kGoldValue, 1'000'000'000, {0x00, 0xCA, 0x9A, 0x3B}},
      {item_layout::kGoldValue, -2, {0xFE, 0xFF, 0xFF, 0xFF}},
      {item_layout::kBreaksOneIn, -1, {0xFF, 0xFF}},
      {item_layout::kArmourDefense, 9999, {0x0F, 0x27}},
      {item_layout::kWeaponPower, -32768, {0x00, 0x80}},
  };
  for (const Case& c : cases) {
    ItemRecord record = PatternRecord(1);
    const ItemRecord before = record;
    WriteNumber(record, c.field, c.value);
    EXPECT_EQ(ReadNumber(record, c.field), c.value);
    for (std::size_t i = 0; i < kItemRecordBytes; ++i) {
      const std::size_t at = i - c.field.offset;
      if (i >= c.field.offset && at < c.bytes.size()) {
        EXPECT_EQ(record[i], c.bytes[at]) << "offset " << i;
      } else {
        EXPECT_EQ(record[i], before[i]) << "offset " << i << " is not part of the field";
      }
    }
  }
}

}  // namespace
