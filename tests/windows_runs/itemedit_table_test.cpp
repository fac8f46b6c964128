// itemedit.exe's table commands: the items exported and imported again, and what an import refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string>
#include <vector>

#include "item_files.h"
#include "item_record.h"
#include "program_run.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

namespace {

class ItemeditTable : public testing::Test {
 protected:
  const InScratchFolder folder;
  std::vector<std::uint8_t> items = std::vector<std::uint8_t>(kItemRecordBytes * kItemCount, 0);

  void SetUp() override {
    const std::string axe =
        "\x03"
        "Axe";
    std::copy(axe.begin(), axe.end(), items.begin());
    WriteItemFile(items);
  }
  static ProgramRun Itemedit(const std::vector<std::string>& arguments) {
    return RunProgram(ITEMEDIT, arguments, std::filesystem::current_path());
  }
};

// The CSV's own line ends are "\r\n", on the standard output as in a file.
TEST_F(ItemeditTable, AnExportGoesToTheStandardOutputAndToAFileAlike) {
  const ProgramRun toOutput = Itemedit({"-export", "-"});
  ASSERT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_NE(toOutput.out.find("\r\n1,Axe,"), std::string::npos) << toOutput.out;
  EXPECT_EQ(toOutput.out.find("\r\r"), std::string::npos);
  const ProgramRun toFile = Itemedit({"-export", "items.csv"});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out + toFile.err, "");
  const std::vector<std::uint8_t> written = ReadBytes("items.csv");
  EXPECT_EQ(std::string(written.begin(), written.end()), toOutput.out);
  EXPECT_EQ(ReadItemFile(), items);
}

// The items exported with the first one renamed.
void WriteRenamedExport(const std::string& file) {
  const ProgramRun exported = RunProgram(ITEMEDIT, {"-export", file}, std::filesystem::current_path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::vector<std::uint8_t> table = ReadBytes(file);
  const std::string text(table.begin(), table.end());
  const std::size_t axe = text.find("\r\n1,Axe,");
  ASSERT_NE(axe, std::string::npos) << text;
  std::copy_n("Saw", 3, table.begin() + static_cast<std::ptrdiff_t>(axe + 4));
  WriteBytes(file, table);
}

// The import writes in place into the file it holds open and locked, through its journal.
TEST_F(ItemeditTable, AnEditedExportImportedChangesTheItemFile) {
  ASSERT_NO_FATAL_FAILURE(WriteRenamedExport("items.csv"));
  const ProgramRun imported = Itemedit({"-import", "items.csv"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out + imported.err, "items.csv -> items.dat: 1 item changed\n");
  std::copy_n("Saw", 3, items.begin() + 1);
  EXPECT_EQ(ReadItemFile(), items);
  EXPECT_FALSE(std::filesystem::exists("items.dat-journal"));
}

// No rename: another program that has the file open for reading does not keep the import from it.
TEST_F(ItemeditTable, AnImportWhileAnotherProgramReadsTheItemFileWritesInPlace) {
  ASSERT_NO_FATAL_FAILURE(WriteRenamedExport("items.csv"));
  std::ifstream reader("items.dat", std::ios::binary);
  ASSERT_TRUE(reader.is_open());
  const ProgramRun imported = Itemedit({"-import", "items.csv"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  reader.close();
  std::copy_n("Saw", 3, items.begin() + 1);
  EXPECT_EQ(ReadItemFile(), items);
  EXPECT_FALSE(std::filesystem::exists("items.dat-journal"));
}

// Written in place, the item file keeps what Windows keeps of it beside its bytes.
TEST_F(ItemeditTable, AnImportKeepsTheSystemAndHiddenAttributesOfTheItemFile) {
  ASSERT_NO_FATAL_FAILURE(WriteRenamedExport("items.csv"));
  constexpr DWORD kKept = FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN;
  ASSERT_NE(SetFileAttributesW(L"items.dat", kKept), 0);
  const ProgramRun imported = Itemedit({"-import", "items.csv"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(GetFileAttributesW(L"items.dat") & kKept, kKept);
  SetFileAttributesW(L"items.dat", FILE_ATTRIBUTE_NORMAL);
  std::copy_n("Saw", 3, items.begin() + 1);
  EXPECT_EQ(ReadItemFile(), items);
}

TEST_F(ItemeditTable, WhatCannotBeImportedIsSaidAndTheFileStays) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  } cases[] = {
      {{"-import"}, 2, "itemedit: -import needs a file (see -help)\n"},
      {{"-import", "missing.csv"}, 1, "itemedit: cannot read the table: missing.csv: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Itemedit(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(ReadItemFile(), items);
  }
}

}  // namespace
