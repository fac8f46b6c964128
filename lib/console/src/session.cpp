/*
 * Chooses the console backend for this run and has ConsoleSession own it; the free functions
 * forward to whichever backend is active.
 */
#include "console/session.h"

#include <unistd.h>

#include <cstdlib>

#include "console/null_backend.h"
#include "console/terminal_backend.h"

namespace {

std::unique_ptr<ConsoleBackend> BackendForThisRun() {
  // Both ends must be terminals; redirecting either one selects NullBackend.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return std::make_unique<NullBackend>();
  TerminalAbilities abilities = ReadTerminalAbilities(std::getenv("TERM"), std::getenv("COLORTERM"), LocaleIsUtf8());
  if (!abilities.refusal.empty()) return std::make_unique<NullBackend>(std::move(abilities.refusal));
  return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO, std::move(abilities));
}

}  // namespace

// installed_ refers to *backend_, so backend_ has to be initialised first.
ConsoleSession::ConsoleSession() : backend_(BackendForThisRun()), installed_(*backend_) {}

// Runs before the members are destroyed, while the backend still exists.
ConsoleSession::~ConsoleSession() { LeaveTerminal(); }

std::string_view WhyNoDialogs() { return ActiveBackend().WhyNoDialogs(); }

void LeaveTerminal() { ActiveBackend().Shutdown(); }

void SuspendTerminal() { ActiveBackend().Suspend(); }

void ResumeTerminal() { ActiveBackend().Resume(); }
