// itemedit: edits the 99 item records of "items.dat" in the current directory in one form.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "item_edit_program.h"
#include "program/start_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = StartProgram(argc, argv);
  const ConsoleSession session;
  return RunItemEditProgram(std::vector<std::string_view>(arguments.begin(), arguments.end()), std::cout, std::cerr);
}
