#pragma once
// The help and the version go to the standard output; a closed or full output must not pass
// for success.

#include <string_view>

// Writes all of text to the standard output. On failure says so on the standard error as
// "PROGRAM: cannot write to the standard output: REASON" and returns false.
bool WriteStandardOutput(std::string_view program, std::string_view text);
