#include <string_view>
#include <vector>

#include "program/file_size_limit.h"
#include "terminal_backend/session.h"
#include "transfer_program.h"

int main(int argc, char** argv) {
  FailWritesPastFileSizeLimit();
  const ConsoleSession session;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return RunTransferProgram(arguments);
}
