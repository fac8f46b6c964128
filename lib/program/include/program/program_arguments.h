#pragma once
// The arguments after the program's name, in UTF-8 as the programs hold names. On Windows they
// are read from the program's UTF-16 command line, since main's argv has only the characters of
// the ANSI code page; elsewhere they are argv as it stands.

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv);
