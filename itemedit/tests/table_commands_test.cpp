#include "table_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "csv_table.h"
#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_files.h"
#include "screenfile/file_operation_recorder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kFileBytes = kItemRecordBytes * kItemCount;

Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

class TableCommandTest : public ::testing::Test {
 protected:
  InScratchFolder directory;
  std::ostringstream out;
  std::ostringstream err;

  int Run(TableCommand::Kind kind, const std::string& file, bool json = false) {
    out.str("");
    err.str("");
    return RunTableCommand({kind, file, json}, out, err);
  }
  int Export(const std::string& file) { return Run(TableCommand::Kind::kExport, file); }
  int Import(const std::string& file) { return Run(TableCommand::Kind::kImport, file); }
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
    ASSERT_EQ(Import("items.csv"), 0) << err.str();
    // A file cut short is made whole.
    Bytes expected = bytes;
    expected.resize(std::max(length, kFileBytes), 0);
    EXPECT_EQ(ReadItemFile(), expected) << length << " bytes";
    EXPECT_FALSE(std::filesystem::exists("items.dat-new"));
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
}

TEST_F(TableCommandTest, AMissingItemFileIsNotExportedButAnImportMakesOne) {
  EXPECT_EQ(Export("items.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: items.dat: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists("items.dat"));
  WriteBytes("one.csv", {'i', 't', 'e', 'm', ',', 'n', 'a', 'm', 'e', '\n', '2', ',', 'A', 'x', 'e', '\n'});
  ASSERT_EQ(Import("one.csv"), 0) << err.str();
  EXPECT_EQ(out.str(), "one.csv -> items.dat: 1 item changed\n");
  const Bytes bytes = ReadItemFile();
  ASSERT_EQ(bytes.size(), kFileBytes);
  EXPECT_EQ(RecordAt(bytes, 1)[0], 3);
  EXPECT_EQ(RecordAt(bytes, 0), ItemRecord{});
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
  EXPECT_EQ(err.str(), "itemedit: cannot read missing.csv\n");
}

TEST_F(TableCommandTest, AnItemFileInUseIsNotImportedInto) {
  const Bytes bytes = RandomBytes(kFileBytes, 2);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(Bytes(kFileBytes, 0));
  const std::optional<ItemFile> form = TryOpenItemFile(kItemFileName);
  ASSERT_TRUE(form);
  EXPECT_EQ(Import("items.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: ITEM FILE IS IN USE\n");
  EXPECT_EQ(ReadItemFile(), Bytes(kFileBytes, 0));
}

TEST_F(TableCommandTest, AnImportKeepsTheLinkAndThePermissions) {
  std::filesystem::create_directory("real");
  WriteBytes("real/items.dat", Bytes(kFileBytes, 0));
  std::filesystem::create_symlink("real/items.dat", "items.dat");
  ASSERT_EQ(::chmod("real/items.dat", 0640), 0);
  const Bytes bytes = RandomBytes(kFileBytes, 3);
  WriteBytes("other.dat", bytes);
  ASSERT_EQ(Run(TableCommand::Kind::kText, "other.dat"), 0);
  {
    const InScratchFolder elsewhere;
    WriteItemFile(bytes);
    ASSERT_EQ(Export(directory / "items.csv"), 0);
  }
  ASSERT_EQ(Import("items.csv"), 0) << err.str();
  EXPECT_TRUE(std::filesystem::is_symlink("items.dat"));
  EXPECT_EQ(ReadBytes("real/items.dat"), bytes);
  struct stat status{};
  ASSERT_EQ(::stat("real/items.dat", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A write that stops part way (here a file size limit) leaves the old file as it was.
TEST_F(TableCommandTest, AnImportThatCannotBeWrittenWholeLeavesTheOldFile) {
  const Bytes bytes = RandomBytes(kFileBytes, 4);
  WriteItemFile(RandomBytes(kFileBytes, 6));
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(bytes);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{kFileBytes / 2, limit.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  const int status = Import("items.csv");
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "itemedit: items.dat: File too large\n");
  EXPECT_EQ(ReadItemFile(), bytes);
  EXPECT_FALSE(std::filesystem::exists("items.dat-new"));
}

// The whole new file is on the disk before its name replaces the old one, and the folder after.
TEST_F(TableCommandTest, AnImportWritesTheNewFileWholeThenFlushesItThenTheFolder) {
  const Bytes bytes = RandomBytes(kFileBytes, 11);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(Bytes(kFileBytes, 0));
  const std::string fresh = (directory.Path() / "items.dat-new").string();
  FileOperationRecorder recorder;
  ASSERT_EQ(Import("items.csv"), 0) << err.str();
  std::vector<std::string> kinds;
  for (const RecordedOperation& operation : recorder.Operations()) {
    kinds.push_back(std::string(FileOperationKindName(operation.kind)) + (operation.path == fresh ? " new" : ""));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"remove new", "create new", "write new", "flush new", "rename new",
                                             "folder flush"}));
  EXPECT_EQ(recorder.Operations()[2].bytes, bytes);
  EXPECT_EQ(ReadItemFile(), bytes);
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
    EXPECT_EQ(err.str(), "itemedit: items.dat: No space left on device\n");
    EXPECT_EQ(ReadItemFile(), old);
    EXPECT_FALSE(std::filesystem::exists("items.dat-new"));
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
  WriteNumber(expected[0], item_layout::kGoldValue, 39);
  WriteNumber(expected[1], item_layout::kGoldValue, 132);
  WriteNumber(expected[3], item_layout::kGoldValue, 28);
  const Bytes bytes = ReadItemFile();
  for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(RecordAt(bytes, i), expected[static_cast<std::size_t>(i)]) << i;
}

// Every goldValue cell as a spreadsheet formula that raises it by 10 percent.
std::string WithRaisedPriceFormulas(const std::string& table) {
  std::string text;
  const CsvTable read = ReadCsv(table);
  std::size_t gold = 0;
  for (const CsvRecord& record : read.records) {
    std::vector<std::string> fields;
    for (const CsvField& field : record) fields.push_back(field.text);
    if (&record == &read.records.front()) {
      gold = static_cast<std::size_t>(std::ranges::find(fields, "goldValue") - fields.begin());
    } else {
      fields.at(gold) = "=ROUND(" + fields.at(gold) + "*1.1)";
    }
    text += CsvRecordText(fields);
  }
  return text;
}

// The same through a LibreOffice installed here, on records with quotes, commas, code page 437
// glyphs, spaces at both ends, negative numbers and raw bytes: LibreOffice computes the new
// prices and writes the table its own way.
TEST_F(TableCommandTest, LibreOfficeRaisesThePricesOfAnyRecords) {
  if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice is not installed";
  const Bytes random = RandomBytes(kFileBytes, 8);
  std::vector<ItemRecord> records;
  for (int i = 0; i < kItemCount; ++i) {
    ItemRecord record = RecordAt(random, i);
    const std::string name = i % 2 == 0 ? " Dwarf's \"Axe\", \x82\xB0 " : "Torch";
    record[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), record.begin() + 1);
    WriteNumber(record, item_layout::kGoldValue, i * 10 - 300);
    records.push_back(record);
  }
  WriteItemFile((ItemFileImage{records, {}}.Bytes()));
  ASSERT_EQ(Export("items.csv"), 0);
  const Bytes exported = ReadBytes("items.csv");
  const std::string formulas = WithRaisedPriceFormulas({exported.begin(), exported.end()});
  WriteBytes("raised.csv", Bytes(formulas.begin(), formulas.end()));
  const std::string convert =
      "HOME=\"$PWD\" soffice -env:UserInstallation=\"file://$PWD/profile\" --headless "
      "--infilter=CSV:44,34,76,1,,0,false,false,false,false,false,0,true "
      "'--convert-to' 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir calc raised.csv > soffice.log 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  ASSERT_EQ(Import("calc/raised.csv"), 0) << err.str();
  for (ItemRecord& record : records) {
    WriteNumber(record, item_layout::kGoldValue,
                static_cast<std::int32_t>(std::lround(ReadNumber(record, item_layout::kGoldValue) * 1.1)));
  }
  EXPECT_EQ(ReadItemFile(), (ItemFileImage{records, {}}.Bytes()));
}

}  // namespace
