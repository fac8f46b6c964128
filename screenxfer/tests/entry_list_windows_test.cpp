// The entry list on what Windows may find at a file's name instead of a file: a device, a pipe.
#include <gtest/gtest.h>

#include "entry_list_fixture.h"
#include "named_pipe.h"

namespace {

TEST_F(EntryListTest, ADeviceOrAPipeFailsLikeAMissingFileWithoutWaiting) {
  file = "NUL";
  EXPECT_EQ(Choose(true), 0);
  const NamedPipe pipe;
  ASSERT_TRUE(pipe.Created());
  file = NamedPipe::kName;
  EXPECT_EQ(Choose(true), 0);
}

}  // namespace
