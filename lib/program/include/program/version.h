#pragma once
// The project's version, as "--version" prints it.

#include <string>
#include <string_view>

std::string_view ProjectVersion();

// "PROGRAM VERSION" and, as GNU programs have it, a line with the licence.
std::string VersionText(std::string_view program);
