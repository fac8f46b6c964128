#pragma once
// The project's version, as "--version" prints it.

#include <string>
#include <string_view>

std::string_view ProjectVersion();

// "PROGRAM VERSION" and a line end.
std::string VersionText(std::string_view program);
