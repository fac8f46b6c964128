/*
 * Sets up the process and console, then returns the transfer program's result as exit code.
 */
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "program/file_size_limit.h"
#include "program/program_arguments.h"
#include "program/standard_stream_bytes.h"
#include "transfer_program.h"

int main(int argc, char** argv) {
  FailWritesPastFileSizeLimit();
  KeepStandardStreamBytes();
  const ConsoleSession session;
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  // The views point into arguments, which therefore must outlive this call.
  return RunTransferProgram(std::vector<std::string_view>(arguments.begin(), arguments.end()));
}
