// What only POSIX has for the table commands: a link, permissions, owners, ACLs, extended
// attributes and hard links kept by an import, another user's link, a name swapped during the
// write, a link at an export's name, a file size limit, and LibreOffice run by the shell.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "csv_table.h"
#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_files.h"
#include "rename_at_step.h"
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

// A link planted at the export's name is replaced by the table, and its target left alone.
TEST_F(TableCommandTest, AnExportReplacesALinkAtItsNameAndWritesNothingThroughIt) {
  WriteItemFile(RandomBytes(kFileBytes, 5));
  const Bytes victim = {'v', 'i', 'c', 't', 'i', 'm'};
  WriteBytes("victim.txt", victim);
  std::filesystem::create_symlink("victim.txt", "items.csv");
  ASSERT_EQ(Export("items.csv"), 0) << err.str();
  EXPECT_FALSE(std::filesystem::is_symlink("items.csv"));
  EXPECT_EQ(ReadBytes("victim.txt"), victim);
  EXPECT_GT(std::filesystem::file_size("items.csv"), victim.size());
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
  EXPECT_FALSE(std::filesystem::exists("items.dat-journal"));
}

// The item file's name is looked at once more before and after the write: a file renamed over
// it between any two steps of the write is left as it is, and the import fails.
TEST_F(TableCommandTest, AnItemFileReplacedDuringTheImportIsNotWrittenAndTheImportFails) {
  const Bytes table = RandomBytes(kFileBytes, 16);
  WriteItemFile(table);
  ASSERT_EQ(Export("items.csv"), 0);
  const Bytes old = RandomBytes(kFileBytes, 17);
  const Bytes other = RandomBytes(kFileBytes, 18);
  for (int step = 1; step <= 7; ++step) {
    WriteItemFile(old);
    WriteBytes("other.dat", other);
    {
      RenameAtStep swap(step, "other.dat", kItemFileName);
      EXPECT_EQ(Import("items.csv"), 1) << step;
      EXPECT_TRUE(swap.Done()) << step;
    }
    // Found replaced as it is opened, read or written.
    EXPECT_TRUE(err.str().starts_with("itemedit: cannot ")) << step;
    EXPECT_TRUE(err.str().ends_with(
        " the item file: items.dat: replaced or removed by another program meanwhile (nothing was saved into it)\n"))
        << err.str() << step;
    EXPECT_EQ(ReadItemFile(), other) << step;
    EXPECT_FALSE(std::filesystem::exists("items.dat-journal")) << step;
  }
}

// The user who owns a file by default here, and one a test gives a file to (root can).
constexpr uid_t kOtherUser = 65534;

std::string UserNameOf(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  return entry != nullptr ? entry->pw_name : "user " + std::to_string(user);
}

std::string Command(const std::string& line) {
  std::string output;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  ::pclose(pipe);
  return output;
}

std::string Attribute(const char* file, const char* name) {
  char value[64] = {};
  const ssize_t got = ::getxattr(file, name, value, sizeof value);
  return got < 0 ? std::string() : std::string(value, static_cast<std::size_t>(got));
}

// The import writes into the file itself, as root into another user's file too: its owner,
// group, mode, an ACL entry, an extended attribute and a second hard link all stay.
TEST_F(TableCommandTest, AnImportKeepsWhatMadeTheFileTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the file another owner";
  if (std::system("command -v setfacl getfacl > /dev/null 2>&1") != 0) GTEST_SKIP() << "acl is not installed";
  const Bytes bytes = RandomBytes(kFileBytes, 21);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  WriteItemFile(RandomBytes(kFileBytes, 22));
  ASSERT_EQ(::chown("items.dat", kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::chmod("items.dat", 0604), 0);
  ASSERT_EQ(std::system("setfacl -m u:daemon:rw items.dat"), 0);
  ASSERT_EQ(::setxattr("items.dat", "user.world", "north", 5, 0), 0);
  ASSERT_EQ(::link("items.dat", "hard.dat"), 0);
  struct stat before{};
  ASSERT_EQ(::stat("items.dat", &before), 0);
  const std::string acl = Command("getfacl -c items.dat");
  ASSERT_NE(acl.find("user:daemon:rw-"), std::string::npos) << acl;

  ASSERT_EQ(Import("items.csv"), 0) << err.str();
  struct stat after{};
  ASSERT_EQ(::stat("items.dat", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, kOtherUser);
  EXPECT_EQ(after.st_gid, kOtherUser);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(Command("getfacl -c items.dat"), acl);
  EXPECT_EQ(Attribute("items.dat", "user.world"), "north");
  EXPECT_EQ(ReadItemFile(), bytes);
  EXPECT_EQ(ReadBytes("hard.dat"), bytes);
}

// A link at the name is followed only when the running user or root made it, as a sticky folder
// would have it: another user's link could lead the import into any file.
TEST_F(TableCommandTest, AnotherUsersLinkAtTheItemFileIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the link another owner";
  const Bytes bytes = RandomBytes(kFileBytes, 23);
  WriteItemFile(bytes);
  ASSERT_EQ(Export("items.csv"), 0);
  std::filesystem::rename("items.dat", "target.dat");
  const Bytes old = RandomBytes(kFileBytes, 24);
  WriteBytes("target.dat", old);
  std::filesystem::create_symlink("target.dat", "items.dat");
  ASSERT_EQ(::lchown("items.dat", kOtherUser, kOtherUser), 0);
  EXPECT_EQ(Import("items.csv"), 1);
  EXPECT_EQ(err.str(), "itemedit: cannot open the item file: items.dat: a symbolic link of " + UserNameOf(kOtherUser) +
                           ", another user: not followed\n");
  EXPECT_EQ(ReadBytes("target.dat"), old);
  EXPECT_FALSE(TryOpenItemFile(kItemFileName));
  ASSERT_EQ(::lchown("items.dat", 0, 0), 0);
  ASSERT_EQ(Import("items.csv"), 0) << err.str();
  EXPECT_EQ(ReadBytes("target.dat"), bytes);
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
