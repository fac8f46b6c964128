/*
 * Makes both process-wide settings before it fetches the arguments, so they hold once the caller
 * goes on.
 */
#include "program/start_program.h"

#include <string>
#include <vector>

#include "program/file_size_limit.h"
#include "program/program_arguments.h"
#include "program/standard_stream_bytes.h"

std::vector<std::string> StartProgram(int argc, char** argv) {
  FailWritesPastFileSizeLimit();
  KeepStandardStreamBytes();
  return ProgramArguments(argc, argv);
}
