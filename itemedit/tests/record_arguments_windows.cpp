// The editor of the tests: writes the arguments it was given, one a line in UTF-8, to args.txt
// in the working directory, as the programs read them.
#include <fstream>
#include <string>

#include "program/program_arguments.h"

int main(int argc, char** argv) {
  std::ofstream out("args.txt", std::ios::binary);
  for (const std::string& argument : ProgramArguments(argc, argv)) out << argument << '\n';
  return out ? 0 : 1;
}
