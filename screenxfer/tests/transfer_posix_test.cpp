// The copy where POSIX puts something else in a file's place (a pipe, /dev/full), and a write
// that a file size limit stops part way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "transfer.h"
#include "transfer_fixture.h"
#include "user_message.h"

namespace {

using namespace user_message;

// mkfifo refuses a name that already exists, so each pipe needs a fresh name. ASSERT_EQ returns
// from this helper alone; the calling test would go on.
void MakeFifo(const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }

// A path that arrange leaves alone keeps the fixture's file. The closing flag says whether the
// destination exists afterwards: false for the source pipe, because the copy stops before it
// creates new.dat. A plain blocking open of that pipe would wait for a writer and hang the test.
const std::vector<FailureCase> kSpecialFileCases = {
    {"a source that is a pipe fails at once",
     [](const ScratchFolder& f, std::string& s, std::string& d) { MakeFifo(s = f / "pipe"), d = f / "new.dat"; }, 1,
     kCannotOpenSource, false},
    {"a destination that is a pipe",
     [](const ScratchFolder& f, std::string&, std::string& d) { MakeFifo(d = f / "pipe"); }, 1, kCannotOpenDestination,
     true},
    {"a destination on /dev/full is no screen file",
     [](const ScratchFolder&, std::string&, std::string& d) { d = "/dev/full"; }, 1, kCannotOpenDestination, true},
};

// The body that runs these cases is SaysWhatFailed in transfer_test.cpp, so both files belong in
// one test program.
INSTANTIATE_TEST_SUITE_P(SpecialFiles, TransferFailureTest, ::testing::ValuesIn(kSpecialFileCases));

TEST_F(TransferTest, WithoutATerminalAPipeIsSaidToBeNoRegularFile) {
  MakeFifo(folder / "pipe");
  ExpectSaid([&] { return TransferEntry(source, 1, folder / "pipe", 0); },
             "UNABLE TO OPEN DESTINATION FILE: " + folder / "pipe" + ": Not a regular file");
}

// Runs the copy in a child whose files may not grow beyond sizeLimit bytes.
std::optional<std::string_view> CopyUnderFileSizeLimit(rlim_t sizeLimit, const std::string& source,
                                                       const std::string& destination, std::int16_t entry) {
  // The limit and the ignored signal hold for a whole process, so they are set in a child and end
  // with it.
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
    const rlimit limit{sizeLimit, sizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // A string_view cannot cross back to the parent, so the outcome travels as an exit code: 0
    // copied, 1 the expected write failure, 2 another failure. _exit keeps the child from running
    // the test program's exit handlers.
    const std::optional<std::string_view> failure = CopyScreenEntry(source, 1, destination, entry);
    ::_exit(!failure ? 0 : *failure == kCannotWriteDestination ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child died";
  switch (WEXITSTATUS(status)) {
    case 0: return std::nullopt;
    case 1: return kCannotWriteDestination;
    default: return "another failure";
  }
}

TEST_F(TransferTest, AFailedAppendLeavesNoPartialRecordBehind) {
  const auto before = ReadBytes(destination);
  // 5000 bytes are less than one record, so the append starts and then stops part way.
  EXPECT_EQ(CopyUnderFileSizeLimit(before.size() + 5000, source, destination, 0), kCannotWriteDestination);
  EXPECT_EQ(ReadBytes(destination), before);
}

TEST_F(TransferTest, AFailedWriteOverATrailingPartialRecordPutsItsBytesBack) {
  std::vector<std::uint8_t> before = Concatenated(destinationRecords);
  before.resize(before.size() - 3000);  // entry 3 is cut short, so writing it grows the file
  WriteBytes(destination, before);
  // Writing entry 3 replaces the bytes that are there, grows the file by 100 and stops 2900 short.
  // Cutting the file back would not be enough; the overwritten bytes must return too.
  EXPECT_EQ(CopyUnderFileSizeLimit(before.size() + 100, source, destination, 3), kCannotWriteDestination);
  EXPECT_EQ(ReadBytes(destination), before);
}

// The control for the two tests above: the limit equals the finished size exactly, so the child
// and its limit alone cause no failure.
TEST_F(TransferTest, AWriteWithinTheLimitSucceedsInTheSameSetting) {
  const auto before = ReadBytes(destination);
  EXPECT_EQ(CopyUnderFileSizeLimit(before.size() + kScreenRecordSize, source, destination, 0), std::nullopt);
  EXPECT_EQ(ReadBytes(destination).size(), before.size() + kScreenRecordSize);
}

}  // namespace
