/*
 * Checks that a folder asked for in memory lies on a tmpfs, and skips the test where /dev/shm is
 * not one.
 */
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/statfs.h>

namespace {

TEST(ScratchFolder, InMemoryLiesOnATmpfsWhenThereIsOne) {
  struct statfs info;
  if (statfs("/dev/shm", &info) != 0 || info.f_type != TMPFS_MAGIC) GTEST_SKIP() << "no tmpfs at /dev/shm";
  const ScratchFolder folder(ScratchPlace::kMemory);
  ASSERT_EQ(statfs(folder.Path().c_str(), &info), 0);
  EXPECT_EQ(info.f_type, TMPFS_MAGIC);
}

}  // namespace
