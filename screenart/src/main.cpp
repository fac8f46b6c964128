/*
 * Takes the arguments from StartProgram, answers a request for a text at once and otherwise
 * returns what RunScreenArt makes of them as the exit code.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "program/standard_output.h"
#include "program/start_program.h"
#include "screenart_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> utf8Arguments = StartProgram(argc, argv);
  // Views into utf8Arguments, which must outlive them.
  const std::vector<std::string_view> arguments(utf8Arguments.begin(), utf8Arguments.end());
  if (const auto text = RequestedText(arguments)) return WriteStandardOutput("screenart", *text) ? 0 : 1;
  return RunScreenArt(arguments, std::cout, std::cerr);
}
