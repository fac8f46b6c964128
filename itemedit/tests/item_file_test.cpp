#include "item_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "crash_states.h"
#include "files/file_operation_recorder.h"
#include "files/file_operations.h"
#include "files/folder_lock_file.h"
#include "item_file_fixture.h"
#include "item_files.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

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
  EXPECT_FALSE(std::filesystem::exists(kFolderLockFileName)) << "a folder where nothing was saved got a lock file";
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

// A save reaches the disk as a screen file's record does: its journal first, then the record,
// then the journal goes.
TEST_F(ItemFileTest, ASaveKeepsTheOldRecordInAJournalUntilTheNewOneIsOnTheDisk) {
  const ItemFile file = Open();
  FileOperationRecorder recorder;
  ASSERT_TRUE(WriteItem(file, 3, PatternRecord(3)));
  const std::vector<std::string> expected = {"create journal",      "write journal @0 +245", "flush journal",
                                             "folder flush folder", "write file @612 +204",  "flush file",
                                             "remove journal",      "folder flush folder"};
  EXPECT_EQ(recorder.Steps(kItemFileName), expected);
}

// A failed save leaves the old record, or, where the disk refuses even putting it back, the
// journal that puts it back at the next save or opening, before the record is read again.
TEST_F(ItemFileTest, AFailedSaveLeavesTheOldRecordOrTheJournalThatBringsItBack) {
  using Kind = FileOperationKind;
  struct Case {
    const char* name;
    std::vector<PlannedFailure> failures;  // the journal's write and flush come first
    bool journalStays;
  };
  const Case cases[] = {
      {"a full disk", {{.kind = Kind::kWrite, .ordinal = 2, .error = ENOSPC}}, false},
      {"a short write, then a lasting EIO",
       {{.kind = Kind::kWrite, .ordinal = 2, .error = EIO, .lasting = true, .written = 100}},
       true},
      {"a failed flush, then EIO on the undo",
       {{.kind = Kind::kFlush, .ordinal = 2, .error = EIO}, {.kind = Kind::kWrite, .ordinal = 3, .error = EIO}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> before(kFileBytes, 0x5A);
    WriteBytes(kItemFileName, before);
    {
      ItemFile file = Open();
      {
        FileOperationRecorder recorder;
        for (const PlannedFailure& failure : c.failures) recorder.Fail(failure);
        EXPECT_FALSE(WriteItem(file, 3, PatternRecord(3)));
      }
      EXPECT_EQ(std::filesystem::exists(std::string(kItemFileName) + "-journal"), c.journalStays);
      if (!c.journalStays) {
        EXPECT_EQ(ReadBytes(kItemFileName), before);
      }
      // The next save, once the disk works again, finds the old record back first.
      ASSERT_TRUE(WriteItem(file, 5, PatternRecord(5)));
    }
    const ItemRecord five = PatternRecord(5);
    std::copy(five.begin(), five.end(), before.begin() + 5 * kItemRecordBytes);
    EXPECT_EQ(ReadBytes(kItemFileName), before);
    EXPECT_FALSE(std::filesystem::exists(std::string(kItemFileName) + "-journal"));
  }
}

// The editor ends with the save failed: the next opening puts the old record back.
TEST_F(ItemFileTest, AJournalLeftByAFailedSaveIsRolledBackByTheNextOpening) {
  const std::vector<std::uint8_t> before(kFileBytes, 0x5A);
  WriteBytes(kItemFileName, before);
  {
    ItemFile file = Open();
    FileOperationRecorder recorder;
    recorder.Fail({.kind = FileOperationKind::kWrite, .ordinal = 2, .error = EIO, .lasting = true, .written = 100});
    EXPECT_FALSE(WriteItem(file, 3, PatternRecord(3)));
  }
  EXPECT_NE(ReadBytes(kItemFileName), before);
  const ItemFile reopened = Open();
  ItemRecord record{};
  ReadItem(reopened, 3, record);
  EXPECT_EQ(record, RecordAt(before, 3));
  EXPECT_EQ(ReadBytes(kItemFileName), before);
}

// Every state a crash may leave of a save, and of the rollback from each, is the old record or
// the new one once the next opening has recovered it, with no journal left.
TEST_F(ItemFileTest, EveryCrashStateOfASaveComesBackWithTheOldOrTheNewRecord) {
  const std::vector<std::uint8_t> before(kFileBytes, 0x5A);
  WriteBytes(kItemFileName, before);
  const FolderImage image = ImageOf(directory.Path());
  std::vector<RecordedOperation> save;
  {
    const ItemFile file = Open();
    FileOperationRecorder recorder;
    // Record 3 (from 1) spans a 512-byte boundary, so that the states tear it.
    ASSERT_TRUE(WriteItem(file, 2, PatternRecord(2)));
    save = recorder.Operations();
  }
  const std::vector<std::uint8_t> after = ReadBytes(kItemFileName);
  const auto recover = [] { TryOpenItemFile(kItemFileName); };
  const auto whole = [&] {
    const std::vector<std::uint8_t> now = ReadBytes(kItemFileName);
    return !std::filesystem::exists(std::string(kItemFileName) + "-journal") && (now == before || now == after);
  };
  const CrashCheck check = CheckCrashStates(directory.Path(), image, save, recover, whole);
  EXPECT_EQ(check.unrecovered, 0u);
  // Among them, records half written.
  const std::string path = directory / kItemFileName;
  EXPECT_TRUE(std::ranges::any_of(CrashStates(image, save), [&](const FolderImage& state) {
    return state.contains(path) && state.at(path) != before && state.at(path) != after;
  }));
}

// Only a regular file is an item file: nothing else at its name is opened for editing.
TEST_F(ItemFileTest, AFolderAtItsNameIsFatal) {
  const NameCase cases[] = {{"folder", [] { std::filesystem::create_directory(kItemFileName); }, Opening::kUnusable}};
  ExpectOpenings(cases);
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
      FileFailure why;
      EXPECT_FALSE(TryOpenItemFile(kItemFileName, &why));
      EXPECT_TRUE(why.InUse());
      EXPECT_FALSE(OpenItemFile().has_value());
      // Reading the file through another descriptor of this process keeps the lock.
      EXPECT_EQ(ReadBytes(kItemFileName), before);
      EXPECT_EQ(TryOpen(), Opening::kInUse);
      CloseItemFile(first);
      EXPECT_FALSE(ItemFileIsInUse(kItemFileName));
      EXPECT_EQ(TryOpen(), Opening::kOpened);
    }
    EXPECT_EQ(ReadBytes(kItemFileName), before);
    std::filesystem::remove(kItemFileName);
  }
}

// Another editor that opens a new item file while its blank records are still being written
// finds it in use: it never edits a file that is only partly there.
TEST_F(ItemFileTest, ANewFileIsLockedBeforeItIsFilled) {
  struct InUseAtTheFill : FileOperationObserver {
    int fills = 0;
    bool inUse = false;
    FileOperationOutcome Before(const FileOperation& operation) override {
      if (operation.kind == FileOperationKind::kWrite && operation.bytes.size() == kFileBytes) {
        ++fills;
        inUse = ItemFileIsInUse(kItemFileName);
      }
      return {};
    }
  } observer;
  SetFileOperationObserver(&observer);
  {
    const ItemFile file = Open();
  }
  SetFileOperationObserver(nullptr);
  EXPECT_EQ(observer.fills, 1);
  EXPECT_TRUE(observer.inUse);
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
