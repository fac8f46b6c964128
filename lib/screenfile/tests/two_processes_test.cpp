// Two programs on one screen file: a write paused after each of its steps while a second process
// reads a record, lists the entries or writes too. The second one sees the old file or the
// finished new one, never a half-written record, and never rolls back the write that is running.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "screenfile/record_journal.h"
#include "testsupport/scratch_folder.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;

// A write in a child that stops after the step until it is let go.
class PausedWriter {
 public:
  PausedWriter(WriteStep step, const std::function<bool()>& write) {
    if (::pipe(paused_) != 0 || ::pipe(resume_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      SetWriteStepObserver([this, step](WriteStep passed) {
        if (passed != step) return;
        char byte = 0;
        if (::write(paused_[1], &byte, 1) != 1 || ::read(resume_[0], &byte, 1) != 1) ::_exit(3);
      });
      ::_exit(write() ? 0 : 1);
    }
    ::close(paused_[1]);
    ::close(resume_[0]);
  }
  ~PausedWriter() {
    ::close(paused_[0]);
    ::close(resume_[1]);
  }
  PausedWriter(const PausedWriter&) = delete;
  PausedWriter& operator=(const PausedWriter&) = delete;

  bool WaitUntilPaused() const {
    char byte = 0;
    return ::read(paused_[0], &byte, 1) == 1;
  }
  // The write's exit status once it is let go and has ended.
  int Resume() const {
    const char byte = 0;
    if (::write(resume_[1], &byte, 1) != 1) return -1;
    int status = 0;
    ::waitpid(child_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int paused_[2] = {-1, -1};
  int resume_[2] = {-1, -1};
  pid_t child_ = -1;
};

// Whether some process waits for a lock on the file (as /proc/locks lists a blocked lock).
bool SomeoneWaitsToLock(const std::string& path) {
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0) return false;
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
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
      const PausedWriter writer(step, [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); });
      ASSERT_TRUE(writer.WaitUntilPaused());
      const pid_t other = ::fork();
      if (other == 0) ::_exit(Run(second));
      // The second one either ends while the write is paused, or waits for its lock.
      int status = 0;
      bool endedFirst = false;
      while (!(endedFirst = ::waitpid(other, &status, WNOHANG) == other) && !SomeoneWaitsToLock(folder.Path()) &&
             !SomeoneWaitsToLock(file)) {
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
