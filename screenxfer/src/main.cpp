#include <csignal>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "transfer_program.h"

int main(int argc, char** argv) {
  // A write past a file size limit must fail and be undone, not end the program halfway through
  // a record.
  std::signal(SIGXFSZ, SIG_IGN);
  const ConsoleSession session;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return RunTransferProgram(arguments);
}
