#pragma once
// screenart's command line: which command with which arguments, help and version, the exit
// status (0 done, 1 an error, said as "screenart: ..." on err).

#include <ostream>
#include <span>
#include <string_view>

int RunScreenArt(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
