#pragma once
// A plain argument that begins with a minus sign is almost always a mistyped option; only a file
// that exists under such a name keeps it a plain argument.

#include <functional>
#include <string_view>

// Whether something in the file system has this name; the option readers take it as a
// parameter so that they stay free of effects.
using NameExists = std::function<bool(std::string_view)>;
bool NameExistsInFileSystem(std::string_view name);

// A plain argument that should be reported as an unknown option.
bool IsUnknownOption(std::string_view argument, const NameExists& exists);

// "PROGRAM: unknown option OPTION (see -help)" on the standard error.
void ReportUnknownOption(std::string_view program, std::string_view option);

// The exit status of a command line that cannot be used.
inline constexpr int kExitUsage = 2;
