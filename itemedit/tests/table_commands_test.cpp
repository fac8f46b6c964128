#include "table_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/file_operation_recorder.h"
#include "files/folder_lock_file.h"
#include "files/lock_wait.h"
#include "item_file.h"
#include "item_files.h"
#include "program/bounded_input.h"
#include "table_command_fixture.h"
#include "testsupport/file_bytes.h"
#include "util/utf8_path.h"

namespace {

class ShortLockWait {
 public:
  ShortLockWait() { SetLockWait(std::chrono::milliseconds(100)); }
  ~ShortLockWait() { SetLockWait(kDefaultLockWait); }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;
};

TEST_F(TableCommandTest, ExportThenImportGivesAnyFileBackByteForByte) {
  for (const std::size_t length : {kFileBytes, kFileBytes + 300, std::size_t{0}}) {
    const Bytes bytes = RandomBytes(length, static_cast<unsigned>(length));
    WriteItemFile(bytes);
    ASSERT_EQ(Export("items.csv"), 0) << err.str();
    // Other records, the bytes past them kept: they are no part of the table.
    Bytes other = RandomBytes(kFileBytes, 5);
    if (length > kFileBytes) other.insert(other.end(), bytes.begin() + kFileBytes, bytes.end());
    WriteItemFile(other);
    ASSERT_EQ(ForcedImport("items.csv"), 0) << err.str();
    // A file cut short is made whole.
    Bytes expected = bytes;
    expected.resize(std::max(length, kFileBytes), 0);
    EXPECT_EQ(ReadItemFile(), expected) << length << " bytes";
  }
}

// An items.dat of another length than 99 records may be no item file at all: an import into it
// is refused unless forced, and -text says so and shows it all the same.
TEST_F(TableCommandTest, AnItemFileOfAnotherLengthIsImportedIntoOnlyWhenForced) {
  WriteBytes("one.csv", {'i', 't', 'e', 'm', ',', 'n', 'a', 'm', 'e', '\n', '2', ',', 'A', 'x', 'e', '\n'});
  for (const std::size_t length : {std::size_t{0}, kFileBytes - 1, kFileBytes + 1, std::size_t{68706}}) {
    const Bytes bytes = RandomBytes(length, static_cast<unsigned>(length));
    WriteItemFile(bytes);
    const std::string words = std::to_string(length) + " bytes, not the 20196 of 99 items: perhaps no item file";
    EXPECT_EQ(Import("one.csv"), 1) << length;
    EXPECT_EQ(err.str(),
              "itemedit: items.dat: " + words + "; -force imports into it all the same (nothing was written)\n");
    EXPECT_EQ(ReadItemFile(), bytes);
    ASSERT_EQ(Run(TableCommand::Kind::kText, kItemFileName), 0);
    EXPECT_EQ(err.str(), "itemedit: items.dat: " + words + "\n");
    EXPECT_EQ(out.str().substr(0, 8), "item: 1\n");
    ASSERT_EQ(ForcedImport("one.csv"), 0) << err.str();
    EXPECT_EQ(RecordAt(ReadItemFile(), 1)[0], 3);
  }
}

TEST_F(TableCommandTest, ExportWritesToTheStandardOutputForAMinus) {
  WriteItemFile(Bytes(kFileBytes, 0));
  ASSERT_EQ(Export("-"), 0);
  EXPECT_EQ(out.str().substr(0, 10), "item,name,");
  ASSERT_EQ(Run(TableCommand::Kind::kExport, "-", true), 0);
  EXPECT_EQ(out.str().substr(0, 11), "[\n  {\"item\"");
  ASSERT_EQ(Run(TableCommand::Kind::kText, kItemFileName), 0);
  EXPECT_EQ(out.str().substr(0, 14), "item: 1\nname:\n");
  EXPECT_FALSE(std::filesystem::exists(kFolderLockFileName)) << "a folder only read got the folder lock's file";
}

TEST_F(TableCommandTest, AMissingItemFileIsNotExportedButAnImportMakesOne) {
  EXPECT_EQ(Export("items.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: cannot read the item file: items.dat: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists("items.dat"));
  WriteBytes("one.csv", {'i', 't', 'e', 'm', ',', 'n', 'a', 'm', 'e', '\n', '2', ',', 'A', 'x', 'e', '\n'});
  ASSERT_EQ(Import("one.csv"), 0) << err.str();
  EXPECT_EQ(out.str(), "one.csv -> items.dat: 1 item changed\n");
  const Bytes bytes = ReadItemFile();
  ASSERT_EQ(bytes.size(), kFileBytes);
  EXPECT_EQ(RecordAt(bytes, 1)[0], 3);
  EXPECT_EQ(RecordAt(bytes, 0), ItemRecord{});
}

// Names come in UTF-8 on every system, as the program reads its arguments.
TEST_F(TableCommandTest, TablesAndItemFilesAreFoundUnderTheirUtf8Names) {
  const Bytes bytes = RandomBytes(kFileBytes, 14);
  WriteItemFile(bytes);
  // Split in two because c and e are hex digits: in a single literal they would be read as part of
  // the escape before them.
  const std::string name =
      "pr\xC3\xAF"
      "ces \xE2\x82\xAC.csv";
  ASSERT_EQ(Export(name), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(PathOfUtf8(name)));
  // With the old file gone, every record has to come from the table.
  std::filesystem::remove(kItemFileName);
  ASSERT_EQ(Import(name), 0) << err.str();
  EXPECT_EQ(ReadItemFile(), bytes);
  // And the item file that -text reads.
  const std::string other = "\xC3\xA6ldre items.dat";
  WriteBytes(other, Bytes(kFileBytes, 0));
  ASSERT_EQ(Run(TableCommand::Kind::kText, other), 0) << err.str();
  EXPECT_EQ(out.str().substr(0, 14), "item: 1\nname:\n");
}

TEST_F(TableCommandTest, ARefusedTableWritesNothingAndSaysWhere) {
  const Bytes bytes = RandomBytes(kFileBytes, 1);
  WriteItemFile(bytes);
  WriteBytes("bad.csv", {'i', 't', 'e',  'm', ',', 'g', 'o',  'l', 'd', 'V', 'a', 'l',
                         'u', 'e', '\n', '1', ',', '5', '\n', '2', ',', 'x', '\n'});
  EXPECT_EQ(Import("bad.csv"), 1);
  EXPECT_EQ(err.str(),
            "itemedit: bad.csv:3:3: goldValue: \"x\" is not a whole number (-2147483648 to 2147483647) "
            "(nothing was written)\n");
  EXPECT_EQ(ReadItemFile(), bytes);
  EXPECT_EQ(Import("missing.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: cannot read the table: missing.csv: No such file or directory\n");
}

TEST_F(TableCommandTest, AnItemFileInUseIsNotImportedInto) {
  const Bytes bytes = RandomBytes(kFileBytes, 2);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(Bytes(kFileBytes, 0));
  const ShortLockWait wait;
  const std::optional<ItemFile> form = TryOpenItemFile(kItemFileName);
  ASSERT_TRUE(form);
  EXPECT_EQ(Import("items.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: ITEM FILE IS IN USE\n");
  EXPECT_EQ(ReadItemFile(), Bytes(kFileBytes, 0));
}

// A second import waits for the first to end, as a copy waits for a screen file's folder.
TEST_F(TableCommandTest, AnImportWaitsForTheItemFileWhileAnotherHoldsIt) {
  const Bytes bytes = RandomBytes(kFileBytes, 19);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(Bytes(kFileBytes, 0));
  std::optional<ItemFile> first = TryOpenItemFile(kItemFileName);
  ASSERT_TRUE(first);
  std::thread ending([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.reset();
  });
  const int status = Import("items.csv");
  ending.join();
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(ReadItemFile(), bytes);
}

// What the input says reaches the terminal only as the terminal-safe echo, and a table past the
// bound is refused without being taken in.
TEST_F(TableCommandTest, RefusalsQuoteTheInputSafelyAndRefuseHugeTables) {
  const Bytes bytes = RandomBytes(kFileBytes, 20);
  WriteItemFile(bytes);
  const std::string hostile = "item,goldValue\n1,\x1b]0;owned\x07\x9b\n";
  WriteBytes("hostile.csv", Bytes(hostile.begin(), hostile.end()));
  EXPECT_EQ(Import("hostile.csv"), 1);
  EXPECT_EQ(err.str(),
            "itemedit: hostile.csv:2:3: goldValue: \"\\x1b]0;owned\\x07\\x9b\" is not a whole number "
            "(-2147483648 to 2147483647) (nothing was written)\n");
  std::string huge = "item,name\n";
  huge.resize(kLargestInput + 1, '\n');
  WriteBytes("huge.csv", Bytes(huge.begin(), huge.end()));
  EXPECT_EQ(Import("huge.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: huge.csv: larger than 16 MB, which no item table is (nothing was written)\n");
  huge.pop_back();
  WriteBytes("huge.csv", Bytes(huge.begin(), huge.end()));
  EXPECT_EQ(Import("huge.csv"), 0) << err.str();
  EXPECT_EQ(ReadItemFile(), bytes);
}

// Only the records that change are written, from the first to the last of them, in place through
// the journal; a table that changes nothing writes nothing and flushes nothing.
TEST_F(TableCommandTest, AnImportWritesOnlyTheChangedRecordsInPlaceThroughTheJournal) {
  const Bytes bytes = RandomBytes(kFileBytes, 11);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  Bytes changed = bytes;
  changed[3 * kItemRecordBytes + 150] ^= 1;  // goldValue of item 4
  changed[7 * kItemRecordBytes + 150] ^= 1;  // and of item 8
  WriteItemFile(changed);
  {
    FileOperationRecorder recorder;
    ASSERT_EQ(Import("items.csv"), 0) << err.str();
    EXPECT_EQ(out.str(), "items.csv -> items.dat: 2 items changed\n");
    EXPECT_EQ(
        recorder.Steps(kItemFileName),
        (std::vector<std::string>{"create journal", "write journal @0 +1061", "flush journal", "folder flush folder",
                                  "write file @612 +1020", "flush file", "remove journal", "folder flush folder"}));
    EXPECT_EQ(ReadItemFile(), bytes);
  }
  FileOperationRecorder recorder;
  ASSERT_EQ(Import("items.csv"), 0) << err.str();
  EXPECT_EQ(out.str(), "items.csv -> items.dat: 0 items changed\n");
  EXPECT_TRUE(recorder.Operations().empty());
}

// Any one step that fails leaves the old file as it was and no new one beside it.
TEST_F(TableCommandTest, AnImportWhoseStepFailsLeavesTheOldFile) {
  WriteItemFile(RandomBytes(kFileBytes, 12));
  ASSERT_EQ(Export("items.csv"), 0);
  const Bytes old = RandomBytes(kFileBytes, 13);
  for (const FileOperationKind kind :
       {FileOperationKind::kCreate, FileOperationKind::kWrite, FileOperationKind::kFlush}) {
    WriteItemFile(old);
    FileOperationRecorder recorder;
    recorder.Fail({.kind = kind, .error = ENOSPC, .written = 100});
    EXPECT_EQ(Import("items.csv"), 1) << FileOperationKindName(kind);
    // The journal comes first: a folder whose file system has no room for it is the cause.
    EXPECT_EQ(err.str(), "itemedit: cannot write the item file: items.dat: cannot write in the folder " +
                             directory.Path().string() + ": No space left on device\n");
    EXPECT_EQ(ReadItemFile(), old);
    EXPECT_FALSE(std::filesystem::exists("items.dat-journal"));
  }
}

// The sample item file's table as LibreOffice Calc wrote it, after a formula raised every price
// by 10 percent: its own quoting (every text), LF line ends, numbers as it formats them.
TEST_F(TableCommandTest, ATableAsLibreOfficeWritesItChangesOnlyThePrices) {
  const Bytes sample = ReadBytes(SAMPLES_DIR "/items/items.dat");
  WriteItemFile(sample);
  ASSERT_EQ(Import(FIXTURES_DIR "/raised-prices-libreoffice.csv"), 0) << err.str();
  std::vector<ItemRecord> expected;
  expected.reserve(kItemCount);
  for (int i = 0; i < kItemCount; ++i) expected.push_back(RecordAt(sample, i));
  // Indexes 0, 1 and 3 are items 1, 2 and 4. Whole records are compared below, so a change to any
  // other field shows too.
  WriteNumber(expected[0], item_layout::kGoldValue, 39);
  WriteNumber(expected[1], item_layout::kGoldValue, 132);
  WriteNumber(expected[3], item_layout::kGoldValue, 28);
  const Bytes bytes = ReadItemFile();
  for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(RecordAt(bytes, i), expected[static_cast<std::size_t>(i)]) << i;
}

}  // namespace
