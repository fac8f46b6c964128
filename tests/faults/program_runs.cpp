/*
 * Turns a program path, folder, arguments and environment into PtyTerminal options and returns the
 * terminal that the caller then owns.
 */
#include "program_runs.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

std::unique_ptr<PtyTerminal> StartOnTerminal(const std::string& program, const std::string& folder,
                                             std::vector<std::string> arguments, Environment environment,
                                             TerminalSize size) {
  PtyTerminal::Options options;
  options.argv = {program};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  options.workingDirectory = folder;
  options.environment = std::move(environment);
  // Appended after the caller's entries, so the list holds an empty COLORTERM even when
  // environment is empty.
  options.environment.emplace_back("COLORTERM", "");
  options.columns = size.columns;
  options.rows = size.rows;
  return std::make_unique<PtyTerminal>(options);
}
