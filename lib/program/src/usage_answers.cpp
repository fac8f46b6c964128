/*
 * Answers at most one request: an unknown option wins over the help, and the help over the
 * version. The terminal is left before either stream is written to, and the result is the exit
 * status for the caller to end with.
 */
#include "program/usage_answers.h"
#include <optional>
#include <string>
#include <string_view>

#include "program/standard_output.h"
#include "program/unknown_option.h"
#include "program/version.h"

std::optional<int> AnswerUsageRequests(std::string_view program, std::string_view helpText,
                                       const UsageRequests& requests, void (*leaveTerminal)()) {
  if (requests.unknownOption) {
    leaveTerminal();
    ReportUnknownOption(program, *requests.unknownOption);
    return kExitUsage;
  }
  // This comes before leaveTerminal, so that a command line without a request leaves the terminal
  // untouched.
  if (!requests.help && !requests.version) return std::nullopt;
  leaveTerminal();
  const std::string text = requests.help ? std::string(helpText) : VersionText(program);
  return WriteStandardOutput(program, text) ? 0 : 1;
}
