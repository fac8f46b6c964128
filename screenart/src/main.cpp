#include <iostream>
#include <string_view>
#include <vector>

#include "program/file_size_limit.h"
#include "program/standard_output.h"
#include "screenart_program.h"

int main(int argc, char** argv) {
  FailWritesPastFileSizeLimit();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto text = RequestedText(arguments)) return WriteStandardOutput("screenart", *text) ? 0 : 1;
  return RunScreenArt(arguments, std::cout, std::cerr);
}
