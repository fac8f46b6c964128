#include "signal_end.h"

#include <cstdlib>

// Windows ends no process by a signal: its C runtime's default action for a raised one is the
// status 3. The status is the one a POSIX shell gives, 130 for Ctrl+C.
void EndAsSignalled(int signalNumber) { std::_Exit(128 + signalNumber); }
