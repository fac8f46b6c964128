#pragma once
// What a command line may ask instead of the program's work: a mistyped option reported, the
// help or the version printed. screenxfer and itemedit answer these alike.

#include <optional>
#include <string>
#include <string_view>

struct UsageRequests {
  std::optional<std::string> unknownOption;
  bool help = false;
  bool version = false;
};

// Answers what was asked, the unknown option first, and gives the exit status: kExitUsage for
// an unknown option, 0 for the help or the version, 1 when they cannot be written. nullopt when
// nothing was asked. leaveTerminal runs first, so that what is written stands in the user's
// shell.
std::optional<int> AnswerUsageRequests(std::string_view program, std::string_view helpText,
                                       const UsageRequests& requests, void (*leaveTerminal)());
