/*
 * Prepares the arguments, opens a console session, then runs the transfer on views into strings
 * that outlive it.
 */
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "program/start_program.h"
#include "transfer_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = StartProgram(argc, argv);
  const ConsoleSession session;
  return RunTransferProgram(std::vector<std::string_view>(arguments.begin(), arguments.end()));
}
