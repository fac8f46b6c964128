#pragma once
// Fatal allocation failures: the screen is cleared to light grey on black, one line names what
// could not be allocated and where, and the program ends with status 1.

#include <string_view>

// Light grey on black, normal cursor, cleared screen; the terminal is given back to the shell.
void PrepareErrorScreen();
[[noreturn]] void ReportMemoryError(std::string_view functionName, std::string_view variableName);
[[noreturn]] void ReportWindowMemoryError(std::string_view methodName);
