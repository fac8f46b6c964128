/*
 * Copies the arguments after the program's name; argc must be at least 1, or the range would end
 * before it starts.
 */
#include "program/program_arguments.h"

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }
