/*
 * Prepares the standard streams, then either prints a requested text or runs the command.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "program/file_size_limit.h"
#include "program/program_arguments.h"
#include "program/standard_output.h"
#include "program/standard_stream_bytes.h"
#include "screenart_program.h"

int main(int argc, char** argv) {
  FailWritesPastFileSizeLimit();
  KeepStandardStreamBytes();
  const std::vector<std::string> utf8Arguments = ProgramArguments(argc, argv);
  // These views point into utf8Arguments, which must therefore outlive them; a failed write of the
  // text gives exit code 1.
  const std::vector<std::string_view> arguments(utf8Arguments.begin(), utf8Arguments.end());
  if (const auto text = RequestedText(arguments)) return WriteStandardOutput("screenart", *text) ? 0 : 1;
  return RunScreenArt(arguments, std::cout, std::cerr);
}
