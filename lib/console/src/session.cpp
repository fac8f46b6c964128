#include "console/session.h"

#include <unistd.h>

#include "console/null_backend.h"
#include "console/terminal_backend.h"

namespace {

std::unique_ptr<ConsoleBackend> BackendForThisRun() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<NullBackend>();
}

}  // namespace

ConsoleSession::ConsoleSession() : backend_(BackendForThisRun()), installed_(*backend_) {}

ConsoleSession::~ConsoleSession() { LeaveTerminal(); }

void LeaveTerminal() { ActiveBackend().Shutdown(); }

void SuspendTerminal() { ActiveBackend().Suspend(); }

void ResumeTerminal() { ActiveBackend().Resume(); }
