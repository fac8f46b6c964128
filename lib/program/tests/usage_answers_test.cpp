/*
 * Checks the text, the stream, the exit status and the leaving of the terminal for each kind of
 * request. AnswerFor makes one call with both standard streams captured and a callback that notes
 * its run in the shared events list. The tests then compare the returned Answer and that list,
 * which holds the events of the latest call only.
 */
#include "program/usage_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program/unknown_option.h"
#include "program/version.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// What was written and in which order, the terminal given back among it.
std::vector<std::string> events;
// AnswerUsageRequests takes a plain function pointer, which can carry no captured state, so the
// note goes to a variable outside the function.
void LeaveTerminalForTest() { events.emplace_back("left the terminal"); }

struct Answer {
  std::optional<int> status;
  std::string standardOutput;
  std::string standardError;
};

Answer AnswerFor(const UsageRequests& requests) {
  // Notes of an earlier call would otherwise be counted as this one's.
  events.clear();
  // GoogleTest redirects the descriptor itself, so the bytes that WriteStandardOutput sends past
  // std::cout are caught too.
  CaptureStdout();
  CaptureStderr();
  Answer answer;
  answer.status = AnswerUsageRequests("screenxfer", "the help\n", requests, LeaveTerminalForTest);
  // Both captures must end before the next call, as GoogleTest allows only one at a time for a
  // stream.
  answer.standardOutput = GetCapturedStdout();
  answer.standardError = GetCapturedStderr();
  return answer;
}

TEST(AnswerUsageRequests, AnswersEachRequestWithItsTextAndStatus) {
  struct Case {
    const char* name;
    UsageRequests requests;
    std::optional<int> status;
    const char* standardOutput;
    const char* standardError;
  };
  // The cases keep a pointer into this string, so it must outlive them.
  const std::string version = VersionText("screenxfer");
  const Case cases[] = {
      {"help", {std::nullopt, true, false}, 0, "the help\n", ""},
      {"version", {std::nullopt, false, true}, 0, version.c_str(), ""},
      {"help before version", {std::nullopt, true, true}, 0, "the help\n", ""},
      {"unknown option before help",
       {"-destfile", true, true},
       kExitUsage,
       "",
       "screenxfer: unknown option -destfile (see -help)\n"},
  };
  for (const Case& c : cases) {
    const Answer answer = AnswerFor(c.requests);
    EXPECT_EQ(answer.status, c.status) << c.name;
    EXPECT_EQ(answer.standardOutput, c.standardOutput) << c.name;
    EXPECT_EQ(answer.standardError, c.standardError) << c.name;
    // The list must hold exactly one note: leaving the terminal twice fails as well as not leaving
    // it.
    EXPECT_EQ(events, std::vector<std::string>{"left the terminal"}) << c.name;
  }
}

TEST(AnswerUsageRequests, LeavesTheTerminalAloneWhenNothingIsAsked) {
  // Empty braces give the defaults: no unknown option, and both flags false.
  const Answer answer = AnswerFor({});
  EXPECT_EQ(answer.status, std::nullopt);
  EXPECT_EQ(answer.standardOutput + answer.standardError, "");
  EXPECT_TRUE(events.empty());
}

}  // namespace
