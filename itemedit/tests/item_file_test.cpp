#include "item_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "testsupport/file_bytes.h"
#include "testsupport/item_files.h"
#include "testsupport/scratch_folder.h"

namespace {

constexpr std::size_t kFileBytes = kItemRecordBytes * kItemCount;

class ItemFileTest : public ::testing::Test {
 protected:
  InScratchFolder directory;

  static ItemFile Open() {
    ItemFileOpening opening = TryOpenItemFile(kItemFileName);
    EXPECT_EQ(opening.status, ItemFileStatus::kOpened);
    return std::move(opening.file);
  }
};

TEST_F(ItemFileTest, MissingFileIsCreatedWith99ZeroRecords) {
  {
    const ItemFile file = Open();
  }
  const std::vector<std::uint8_t> bytes = ReadBytes(kItemFileName);
  ASSERT_EQ(bytes.size(), 20196u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 20196);
}

TEST_F(ItemFileTest, ExistingFileIsNeitherTruncatedNorFilled) {
  std::vector<std::uint8_t> bytes(3 * kItemRecordBytes + 17, 0x5A);
  WriteBytes(kItemFileName, bytes);
  {
    const ItemFile file = Open();
  }
  EXPECT_EQ(ReadBytes(kItemFileName), bytes);
}

TEST_F(ItemFileTest, RecordsAreReadAndWrittenWholeAtTheirIndex) {
  ItemFile file = Open();
  for (const int index : {0, 1, 57, 98})
    ASSERT_TRUE(WriteItem(file, index, PatternRecord(static_cast<std::uint8_t>(index))));
  CloseItemFile(file);
  EXPECT_FALSE(file.IsOpen());

  const std::vector<std::uint8_t> bytes = ReadBytes(kItemFileName);
  ASSERT_EQ(bytes.size(), kFileBytes);
  for (const int index : {0, 1, 57, 98})
    EXPECT_EQ(RecordAt(bytes, index), PatternRecord(static_cast<std::uint8_t>(index)));
  EXPECT_EQ(RecordAt(bytes, 2), ItemRecord{});
  EXPECT_EQ(RecordAt(bytes, 97), ItemRecord{});

  const ItemFile reopened = Open();
  ItemRecord record{};
  ReadItem(reopened, 57, record);
  EXPECT_EQ(record, PatternRecord(57));
}

TEST_F(ItemFileTest, ARecordPastTheEndOfAShortFileStartsBlankAndIsWrittenAtItsPlace) {
  std::vector<std::uint8_t> bytes(2 * kItemRecordBytes + 100, 0x77);
  WriteBytes(kItemFileName, bytes);
  ItemFile file = Open();

  ItemRecord record = PatternRecord(9);
  ReadItem(file, 40, record);
  EXPECT_EQ(record, ItemRecord{}) << "the record shown before must not appear under the new number";

  ReadItem(file, 2, record);  // the 100 bytes the file has, then zeros
  EXPECT_EQ(std::count(record.begin(), record.begin() + 100, 0x77), 100);
  EXPECT_EQ(std::count(record.begin() + 100, record.end(), 0), 104);

  ASSERT_TRUE(WriteItem(file, 40, PatternRecord(40)));
  CloseItemFile(file);
  const std::vector<std::uint8_t> after = ReadBytes(kItemFileName);
  ASSERT_EQ(after.size(), 41 * kItemRecordBytes);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
  EXPECT_TRUE(std::all_of(after.begin() + static_cast<std::ptrdiff_t>(bytes.size()),
                          after.begin() + 40 * static_cast<std::ptrdiff_t>(kItemRecordBytes),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(RecordAt(after, 40), PatternRecord(40));
}

TEST(ItemFileWrite, AFullDeviceIsAFailedSave) {
  const ItemFile full(open("/dev/full", O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(full.IsOpen());
  EXPECT_FALSE(WriteItem(full, 3, PatternRecord(3)));
}

// In a child of the test (a limit cannot be lifted again): exits 3 when the save reports failure.
[[noreturn]] void SaveUnderFileSizeLimit(rlim_t limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // as itemedit does, so that the write comes back short
  const rlimit limit{limitBytes, limitBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  ItemFileOpening opening = TryOpenItemFile(kItemFileName);
  std::exit(opening.status == ItemFileStatus::kOpened && !WriteItem(opening.file, 2, PatternRecord(2)) ? 3 : 0);
}

// A failed save leaves no part of the new record: the file keeps its length and its bytes,
// whether the record would have extended it or lies inside it.
TEST_F(ItemFileTest, AShortWriteAtAFileSizeLimitIsAFailedSaveThatLeavesTheFile) {
  for (const std::size_t records : {2u, 3u}) {
    const std::vector<std::uint8_t> before(records * kItemRecordBytes, 0x5A);
    WriteBytes(kItemFileName, before);
    EXPECT_EXIT(SaveUnderFileSizeLimit(2 * kItemRecordBytes + 100), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadBytes(kItemFileName), before) << records << " records";
  }
}

// The fatal message alone on the standard output, exit status 1; in a child of the test.
void ExpectFatalOpen() {
  EXPECT_EXIT(
      {
        std::freopen("stdout.txt", "w", stdout);
        OpenItemFile();
      },
      ::testing::ExitedWithCode(1), "");
  const std::vector<std::uint8_t> printed = ReadBytes("stdout.txt");
  EXPECT_EQ(std::string(printed.begin(), printed.end()), "\n\nERROR: unable to open item file\n");
}

// Only a regular file, or a link to one, is an item file; nothing else is opened for editing
// (a FIFO would wait for a writer, a device take the records somewhere else).
TEST_F(ItemFileTest, AnythingButARegularFileIsFatal) {
  struct Case {
    const char* name;
    void (*make)();
    ItemFileStatus status;
  };
  const Case cases[] = {
      {"folder", [] { std::filesystem::create_directory(kItemFileName); }, ItemFileStatus::kUnusable},
      {"FIFO", [] { ASSERT_EQ(mkfifo(kItemFileName, 0644), 0); }, ItemFileStatus::kUnusable},
      {"device", [] { std::filesystem::create_symlink("/dev/null", kItemFileName); }, ItemFileStatus::kUnusable},
      {"link to nothing", [] { std::filesystem::create_symlink("missing.dat", kItemFileName); },
       ItemFileStatus::kUnusable},
      {"link to a file",
       [] {
         WriteBytes("real.dat", std::vector<std::uint8_t>(kFileBytes, 3));
         std::filesystem::create_symlink("real.dat", kItemFileName);
       },
       ItemFileStatus::kOpened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(kItemFileName);
    c.make();
    EXPECT_EQ(TryOpenItemFile(kItemFileName).status, c.status);
    EXPECT_FALSE(ItemFileIsInUse(kItemFileName));
    if (c.status == ItemFileStatus::kUnusable) ExpectFatalOpen();
  }
  EXPECT_EQ(ReadBytes("real.dat"), std::vector<std::uint8_t>(kFileBytes, 3));
}

// A second handle, even in the same process, finds the file in use while the first one lives,
// and writes nothing; once the first is closed the file is free again.
TEST_F(ItemFileTest, OneHandleAtATimeHoldsTheFile) {
  for (const bool created : {true, false}) {
    SCOPED_TRACE(created ? "created" : "existing");
    if (!created) WriteBytes(kItemFileName, std::vector<std::uint8_t>(kFileBytes, 9));
    const std::vector<std::uint8_t> before =
        created ? std::vector<std::uint8_t>(kFileBytes, 0) : ReadBytes(kItemFileName);
    {
      ItemFile first = Open();
      EXPECT_TRUE(ItemFileIsInUse(kItemFileName));
      const ItemFileOpening second = TryOpenItemFile(kItemFileName);
      EXPECT_EQ(second.status, ItemFileStatus::kInUse);
      EXPECT_FALSE(second.file.IsOpen());
      EXPECT_FALSE(OpenItemFile().has_value());
      // Reading the file through another descriptor of this process keeps the lock.
      EXPECT_EQ(ReadBytes(kItemFileName), before);
      EXPECT_EQ(TryOpenItemFile(kItemFileName).status, ItemFileStatus::kInUse);
      CloseItemFile(first);
      EXPECT_FALSE(ItemFileIsInUse(kItemFileName));
      EXPECT_EQ(TryOpenItemFile(kItemFileName).status, ItemFileStatus::kOpened);
    }
    EXPECT_EQ(ReadBytes(kItemFileName), before);
    std::filesystem::remove(kItemFileName);
  }
}

// In a child of the test: the fatal open of a new file under a file size limit.
[[noreturn]] void CreateUnderFileSizeLimit(rlim_t limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{limitBytes, limitBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::freopen("stdout.txt", "w", stdout);
  OpenItemFile();
  std::exit(0);
}

// A new file that cannot be written whole is not left behind, whether the limit stops the
// writing at once or part way through a record.
TEST_F(ItemFileTest, ANewFileThatCannotBeWrittenWholeIsRemovedAndFatal) {
  for (const rlim_t limit : {rlim_t{40}, rlim_t{kItemRecordBytes * 40 + 17}, rlim_t{kFileBytes - 1}}) {
    SCOPED_TRACE(limit);
    EXPECT_EXIT(CreateUnderFileSizeLimit(limit), ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(std::filesystem::exists(kItemFileName));
    const std::vector<std::uint8_t> printed = ReadBytes("stdout.txt");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "\n\nERROR: unable to open item file\n");
  }
  EXPECT_EXIT(CreateUnderFileSizeLimit(kFileBytes), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(kItemFileName).size(), kFileBytes);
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
