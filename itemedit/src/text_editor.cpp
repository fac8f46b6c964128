/*
 * Tries the environment's editors in order until one starts, and resumes the suspended terminal
 * even when none does.
 */
#include "text_editor.h"

#include <string>

#include "console/console.h"
#include "editor_command.h"

bool RunTextEditor(const std::string& fileName) {
  SuspendTerminal();
  bool started = false;
  for (const CommandLine& command : EditorsOfEnvironment()) {
    started = StartAndWait(command, fileName);
    if (started) break;
  }
  ResumeTerminal();
  return started;
}
