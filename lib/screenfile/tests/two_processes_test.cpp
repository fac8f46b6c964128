// Two programs on one screen file: a write paused after each of its steps while a second process
// reads a record, lists the entries or writes too. The second one sees the old file or the
// finished new one, never a half-written record, and never rolls back the write that is running.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/folder_lock_file.h"
#include "files/record_journal.h"
#include "paused_writer.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

// Whether some process waits for a lock on the file (as /proc/locks lists a blocked lock).
bool SomeoneWaitsToLock(const std::string& path) {
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0) return false;
  // Appended piece by piece: GCC 12 at -O3 takes ":" + std::string for an overlapping copy
  // (-Wrestrict).
  std::string inode(1, ':');
  inode += std::to_string(status.st_ino);
  inode += ' ';
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
  }
  return false;
}

enum class Second { kReader, kLister, kWriter };

const char* NameOf(Second second) {
  switch (second) {
    case Second::kReader: return "a reader of the entry";
    case Second::kLister: return "a list of every entry";
    case Second::kWriter: return "a second writer of the entry";
  }
  return "?";
}

// What the second process saw, as its exit status.
enum Seen { kSawOld = 10, kSawNew = 11, kSawNeither = 12, kWrote = 13, kFailed = 14 };

const RecordBytes kThird = MakeRecord("Third writer", 5);

class TwoProcesses : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;
  const std::vector<std::uint8_t> old = Concatenated(kThree);
  const std::vector<std::uint8_t> overwritten = Concatenated({kThree[0], kNew, kThree[2]});

  Seen Run(Second second) const {
    switch (second) {
      case Second::kReader: {
        ScreenRecordBytes record{};
        if (!ReadScreenRecord(file, 2, record)) return kFailed;
        const RecordBytes bytes(record.begin(), record.end());
        return bytes == kThree[1] ? kSawOld : bytes == kNew ? kSawNew : kSawNeither;
      }
      case Second::kLister: {
        FileFailure why;
        const std::optional<ReadableScreenFile> handle = OpenScreenFile(file, &why);
        if (!handle) return kFailed;
        std::vector<std::uint8_t> bytes(old.size() + 10);
        const std::optional<std::size_t> got = handle->ReadAt(0, bytes);
        if (!got) return kFailed;
        bytes.resize(*got);
        return bytes == old ? kSawOld : bytes == overwritten ? kSawNew : kSawNeither;
      }
      case Second::kWriter: return WriteScreenRecord(file, 2, AsRecord(kThird)) ? kWrote : kFailed;
    }
    return kFailed;
  }
};

TEST_F(TwoProcesses, TheSecondSeesTheOldOrTheFinishedFileAndTheWriteIsNeverUndone) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see a process waiting for a lock";
  for (const Second second : {Second::kReader, Second::kLister, Second::kWriter}) {
    for (const WriteStep step : WriteCases()[0].steps) {
      SCOPED_TRACE(std::string(NameOf(second)) + " after " + WriteStepName(step));
      WriteScreenFile(file, kThree);
      PausedWriter writer(step, [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); });
      ASSERT_TRUE(writer.WaitUntilPaused());
      const pid_t other = ::fork();
      if (other == 0) ::_exit(Run(second));
      // The second one either ends while the write is paused, or waits for its lock.
      int status = 0;
      bool endedFirst = false;
      while (!(endedFirst = ::waitpid(other, &status, WNOHANG) == other) &&
             !SomeoneWaitsToLock(folder / kFolderLockFileName) && !SomeoneWaitsToLock(file)) {
        ::usleep(1000);
      }
      EXPECT_EQ(writer.Resume(), 0);
      if (!endedFirst) ::waitpid(other, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      const int seen = WEXITSTATUS(status);
      // Every read holds the folder's shared lock, which the writer's lock excludes until the
      // write has ended: a reader waits for it, whatever step the write stands at.
      EXPECT_FALSE(endedFirst) << "the second one waits for the first";
      if (second == Second::kWriter) {
        EXPECT_EQ(seen, kWrote);
        EXPECT_EQ(ReadBytes(file), Concatenated({kThree[0], kThird, kThree[2]}));
      } else {
        EXPECT_EQ(seen, kSawNew);
        EXPECT_EQ(ReadBytes(file), overwritten);
      }
      EXPECT_FALSE(fs::exists(journal));
    }
  }
}

}  // namespace
