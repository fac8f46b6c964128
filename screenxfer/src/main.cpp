#include <string_view>
#include <vector>

#include "console/session.h"
#include "transfer_program.h"

int main(int argc, char** argv) {
  const ConsoleSession session;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return RunTransferProgram(arguments);
}
