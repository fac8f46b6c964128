/*
 * Passes the program's console requests to whichever backend is active at the time of the call.
 * CtrlCScope also looks it up again when it ends, so the same backend must be active at both ends
 * for the old meaning to return to it.
 */
#include "console/console.h"
#include <string_view>

#include "console/backend.h"

bool ConsoleIsInteractive() { return ActiveBackend().Interactive(); }

std::string_view WhyNoDialogs() { return ActiveBackend().WhyNoDialogs(); }

void DrawOverStartupScreen() { ActiveBackend().DrawOverStartupScreen(); }

void AwaitInput() { ActiveBackend().WaitForInput(kNoDeadline); }

CtrlCScope::CtrlCScope(CtrlC meaning) : previous_(ActiveBackend().CtrlCMeaning()) {
  ActiveBackend().SetCtrlCMeaning(meaning);
}

CtrlCScope::~CtrlCScope() { ActiveBackend().SetCtrlCMeaning(previous_); }

void LeaveTerminal() { ActiveBackend().Shutdown(); }

void SuspendTerminal() { ActiveBackend().Suspend(); }

void ResumeTerminal() { ActiveBackend().Resume(); }
