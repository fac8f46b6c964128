#pragma once
// Starting the real programs on a pseudo-terminal in a test's folder.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_terminal.h"

using Environment = std::vector<std::pair<std::string, std::string>>;

struct TerminalSize {
  int columns = 80;
  int rows = 25;
};

// program: the path of the built program; the run starts in folder with TERM set for xterm and
// the basic 16 colours.
std::unique_ptr<PtyTerminal> StartOnTerminal(const std::string& program, const std::string& folder,
                                             std::vector<std::string> arguments, Environment environment = {},
                                             TerminalSize size = {});
