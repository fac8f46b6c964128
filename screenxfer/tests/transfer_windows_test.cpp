// The copy where Windows puts something else in a file's place: a device, a named pipe.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "named_pipe.h"
#include "testsupport/file_bytes.h"
#include "testsupport/screen_files.h"
#include "transfer.h"
#include "transfer_fixture.h"
#include "user_message.h"

namespace {

using namespace user_message;

TEST_F(TransferTest, ADeviceOrAPipeIsNoScreenFileAndNothingIsCopied) {
  EXPECT_EQ(CopyScreenEntry("NUL", 1, destination, 0), kCannotOpenSource);
  EXPECT_EQ(CopyScreenEntry(source, 1, "NUL", 0), kCannotOpenDestination);
  // A pipe instance takes one client: each copy gets a pipe of its own.
  for (const bool asSource : {true, false}) {
    SCOPED_TRACE(asSource ? "the pipe as the source" : "the pipe as the destination");
    const NamedPipe pipe;
    ASSERT_TRUE(pipe.Created());
    EXPECT_EQ(asSource ? CopyScreenEntry(NamedPipe::kName, 1, destination, 0)
                       : CopyScreenEntry(source, 1, NamedPipe::kName, 0),
              asSource ? kCannotOpenSource : kCannotOpenDestination);
  }
  EXPECT_EQ(ReadBytes(destination), Concatenated(destinationRecords));
}

TEST_F(TransferTest, WithoutATerminalADeviceIsSaidToBeNoRegularFile) {
  ExpectSaid([&] { return TransferEntry(source, 1, "NUL", 0); },
             "UNABLE TO OPEN DESTINATION FILE: NUL: Not a regular file");
}

}  // namespace
