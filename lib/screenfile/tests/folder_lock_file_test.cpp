// The folder's lock file: made private by the first write and never removed; a folder that is
// only read gets none; and the lock is the byte that Windows locks, so that a process-associated
// lock on it (what wine's server or Samba takes for a Windows program) is seen both ways.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "files/folder_lock_file.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

// The byte as Windows locks it (LockFileEx on one byte there), written out rather than taken from
// the file layer, whose choice it checks.
struct flock ByteLock(short type) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = kFolderLockByte, .l_len = 1, .l_pid = 0};
}

// A process of its own holding a classic (process-associated) lock on the lock file's byte, as
// wine's server holds a Windows program's LockFileEx lock, until it goes.
class ClassicLockHolder {
 public:
  ClassicLockHolder(const std::string& lockFile, short type) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) throw std::runtime_error("no pipe");
    child_ = ::fork();
    if (child_ == 0) {
      const int file = ::open(lockFile.c_str(), O_RDWR);
      struct flock lock = ByteLock(type);
      if (file < 0 || ::fcntl(file, F_SETLK, &lock) != 0) ::_exit(1);
      if (::write(ready[1], "L", 1) != 1) ::_exit(1);
      char ignored = 0;
      ::close(release_[1]);
      while (::read(release_[0], &ignored, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char got = 0;
    const bool locked = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    if (!locked) throw std::runtime_error("the child could not lock " + lockFile);
  }
  ~ClassicLockHolder() {
    ::close(release_[1]);
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  ClassicLockHolder(const ClassicLockHolder&) = delete;
  ClassicLockHolder& operator=(const ClassicLockHolder&) = delete;

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
};

class FolderLockFileTest : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "worlds.dat";
  const std::string lockFile = folder / kFolderLockFileName;
  ShortLockWait shortWait;

  void SetUp() override { WriteScreenFile(file, kThree); }

  bool Read(ScreenFileFailure* failure = nullptr) const {
    ScreenRecordBytes record{};
    return ReadScreenRecord(file, 2, record, failure);
  }
  bool Write(ScreenFileFailure* failure = nullptr) const { return WriteScreenRecord(file, 2, AsRecord(kNew), failure); }
};

TEST_F(FolderLockFileTest, AFolderThatIsOnlyReadGetsNoLockFile) {
  ASSERT_TRUE(Read());
  FileFailure why;
  const std::optional<ReadableScreenFile> reader = OpenScreenFile(file, &why);
  ASSERT_TRUE(reader);
  EXPECT_TRUE(reader->Length().has_value());
  EXPECT_FALSE(fs::exists(lockFile));
}

TEST_F(FolderLockFileTest, TheFirstWriteMakesItPrivateAndNoWriteRemovesOrReplacesIt) {
  const mode_t oldMask = ::umask(0);
  const bool written = Write();
  ::umask(oldMask);
  ASSERT_TRUE(written);
  struct stat first{};
  ASSERT_EQ(::lstat(lockFile.c_str(), &first), 0);
  EXPECT_TRUE(S_ISREG(first.st_mode));
  EXPECT_EQ(first.st_mode & 07777, 0600u);
  EXPECT_EQ(first.st_size, 0);
  ASSERT_TRUE(Write());
  ASSERT_TRUE(Read());
  struct stat later{};
  ASSERT_EQ(::lstat(lockFile.c_str(), &later), 0);
  EXPECT_EQ(later.st_ino, first.st_ino);
}

TEST_F(FolderLockFileTest, ALinkOrFolderAtItsNameIsNoLockAndNothingIsWritten) {
  const std::pair<const char*, std::function<void()>> plants[] = {
      {"a symbolic link", [&] { fs::create_symlink(folder / "elsewhere", lockFile); }},
      {"a folder", [&] { fs::create_directory(lockFile); }},
  };
  for (const auto& [what, plant] : plants) {
    SCOPED_TRACE(what);
    fs::remove_all(lockFile);
    plant();
    ScreenFileFailure failure;
    EXPECT_FALSE(Write(&failure));
    EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  }
}

// Both ways: what another system's program holds keeps ours out, and what ours holds is seen by
// a process-associated lock test, as wine's server and Samba make it.
TEST_F(FolderLockFileTest, TheLockIsTheByteThatWindowsLocks) {
  ASSERT_TRUE(Write());
  ScreenFileFailure failure;
  {
    const ClassicLockHolder writer(lockFile, F_WRLCK);
    EXPECT_FALSE(Read(&failure));
    EXPECT_EQ(failure.kind, Kind::kFileInUse);
    EXPECT_FALSE(Write(&failure));
    EXPECT_EQ(failure.kind, Kind::kFileInUse);
  }
  {
    const ClassicLockHolder reader(lockFile, F_RDLCK);
    EXPECT_TRUE(Read(&failure)) << "readers share it";
    EXPECT_FALSE(Write(&failure));
    EXPECT_EQ(failure.kind, Kind::kFileInUse);
  }
  const HeldFolderLock held(folder.Path());
  const int probe = ::open(lockFile.c_str(), O_RDWR);
  ASSERT_GE(probe, 0);
  struct flock lock = ByteLock(F_RDLCK);
  EXPECT_EQ(::fcntl(probe, F_GETLK, &lock), 0);
  EXPECT_EQ(lock.l_type, F_WRLCK) << "a reader elsewhere sees the writer";
  ::close(probe);
  EXPECT_EQ(ReadBytes(file), Concatenated({kThree[0], kNew, kThree[2]}));
}

}  // namespace
