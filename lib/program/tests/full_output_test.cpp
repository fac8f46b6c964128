// The help written to a full device (Linux's /dev/full), which no other system has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "program/usage_answers.h"

namespace {

// Points the standard output at the full device for one call, and expects status 1 and the
// system's reason on the standard error.
TEST(AnswerUsageRequests, AHelpThatCannotBeWrittenEndsWithStatus1) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  // Checked before the output is redirected, so that a failure here leaves nothing to restore.
  ASSERT_GE(full, 0);
  // dup2 closes the descriptor it replaces, so a copy is kept to put back.
  const int saved = dup(STDOUT_FILENO);
  dup2(full, STDOUT_FILENO);
  testing::internal::CaptureStderr();
  const std::optional<int> status = AnswerUsageRequests("itemedit", "the help\n", {std::nullopt, true, false}, [] {});
  const std::string standardError = testing::internal::GetCapturedStderr();
  // The output is restored before the expectations, so that their failure messages can be seen.
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(full);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(standardError, "itemedit: cannot write to the standard output: No space left on device\n");
}

}  // namespace
