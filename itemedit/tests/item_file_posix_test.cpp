// What only POSIX can set up for the item file: file size limits, and FIFOs, devices and links at
// its name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_operation_recorder.h"
#include "item_file.h"
#include "item_file_fixture.h"
#include "item_files.h"
#include "testsupport/file_bytes.h"

namespace {

// In a child of the test (a limit cannot be lifted again): exits 3 when the save reports failure.
[[noreturn]] void SaveUnderFileSizeLimit(rlim_t limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // as itemedit does, so that the write comes back short
  const rlimit limit{limitBytes, limitBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::optional<ItemFile> file = TryOpenItemFile(kItemFileName);
  std::exit(file && !WriteItem(*file, 2, PatternRecord(2)) ? 3 : 0);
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

// A link to a regular file is an item file too; nothing else that POSIX can put at its name is
// (a FIFO would wait for a writer, a device take the records somewhere else).
TEST_F(ItemFileTest, AnythingButARegularFileOrALinkToOneIsFatal) {
  const NameCase cases[] = {
      {"FIFO", [] { ASSERT_EQ(mkfifo(kItemFileName, 0644), 0); }, Opening::kUnusable},
      {"device", [] { std::filesystem::create_symlink("/dev/null", kItemFileName); }, Opening::kUnusable},
      {"link to nothing", [] { std::filesystem::create_symlink("missing.dat", kItemFileName); }, Opening::kUnusable},
      {"link to a file",
       [] {
         WriteBytes("real.dat", std::vector<std::uint8_t>(kFileBytes, 3));
         std::filesystem::create_symlink("real.dat", kItemFileName);
       },
       Opening::kOpened},
  };
  ExpectOpenings(cases);
  EXPECT_EQ(ReadBytes("real.dat"), std::vector<std::uint8_t>(kFileBytes, 3));
}

// A form that holds a file whose name was given to another file meanwhile saves nothing: not
// into the file it holds, which no name leads to now, and not into the new one.
TEST_F(ItemFileTest, ASaveIntoAFileReplacedMeanwhileFailsAndWritesNothing) {
  WriteBytes(kItemFileName, std::vector<std::uint8_t>(kFileBytes, 1));
  const ItemFile file = Open();
  const std::vector<std::uint8_t> other(kFileBytes, 2);
  WriteBytes("other.dat", other);
  std::filesystem::rename("other.dat", kItemFileName);
  FileOperationRecorder recorder;
  EXPECT_FALSE(WriteItem(file, 4, PatternRecord(4)));
  EXPECT_TRUE(recorder.Operations().empty());
  EXPECT_EQ(ReadBytes(kItemFileName), other);
  std::filesystem::remove(kItemFileName);
  EXPECT_FALSE(WriteItem(file, 4, PatternRecord(4)));
  EXPECT_TRUE(recorder.Operations().empty());
}

}  // namespace
