#pragma once
// The whole run of itemedit after the console is set up: options, the table commands, or the
// form over "items.dat".

#include <ostream>
#include <span>
#include <string_view>

// The arguments after the program's name; what the table commands and the messages write goes
// to out and err. Returns the exit status.
int RunItemEditProgram(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
