/*
 * Gives the program a real terminal only when both standard streams are one and its abilities
 * carry no refusal; otherwise a null backend, holding the refusal's text if there is one.
 */
#include "console/backend_for_this_run.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "console/backend.h"
#include "console/null_backend.h"
#include "terminal_backend/terminal_backend.h"

std::unique_ptr<ConsoleBackend> BackendForThisRun() {
  // One redirected stream is enough, and TERM is then not consulted.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return std::make_unique<NullBackend>();
  TerminalAbilities abilities = ReadTerminalAbilities(std::getenv("TERM"), std::getenv("COLORTERM"), LocaleIsUtf8());
  if (!abilities.refusal.empty()) return std::make_unique<NullBackend>(std::move(abilities.refusal));
  return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO, std::move(abilities));
}
