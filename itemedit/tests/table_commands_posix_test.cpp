// What only POSIX has for the table commands: a link and permissions kept by an import, a file
// size limit, and LibreOffice run by the shell.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "csv_table.h"
#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_files.h"
#include "table_command_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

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
  EXPECT_EQ(err.str(), "itemedit: cannot write the item file: items.dat: File too large\n");
  EXPECT_EQ(ReadItemFile(), bytes);
  EXPECT_FALSE(std::filesystem::exists("items.dat-new"));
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
