#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "program/standard_output.h"
#include "screenart_program.h"

int main(int argc, char** argv) {
  // A write past a file size limit must fail and be undone, not end the program halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto text = RequestedText(arguments)) return WriteStandardOutput("screenart", *text) ? 0 : 1;
  return RunScreenArt(arguments, std::cout, std::cerr);
}
