#include "console/session.h"

#include "console/backend.h"

ConsoleSession::ConsoleSession() = default;

ConsoleSession::~ConsoleSession() { LeaveTerminal(); }

void LeaveTerminal() { ActiveBackend().Shutdown(); }

void SuspendTerminal() { ActiveBackend().Suspend(); }

void ResumeTerminal() { ActiveBackend().Resume(); }
