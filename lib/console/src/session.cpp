/*
 * Ties the run's console backend to a session object's lifetime.
 */
#include "console/session.h"

#include <memory>

#include "console/backend.h"
#include "console/backend_for_this_run.h"
#include "console/console.h"

// Initialising installed_ dereferences backend_, so backend_ must be declared first.
ConsoleSession::ConsoleSession()
    : backend_(BackendForThisRun()), installed_(std::make_unique<ScopedBackend>(*backend_)) {}

// Runs before either member is destroyed.
ConsoleSession::~ConsoleSession() { LeaveTerminal(); }
