#pragma once
// What every fault test asks of a program that has ended: the user's terminal is as it was, and
// how much processor time a running program has used.

#include <sys/types.h>

#include "e2e/pty_terminal.h"

// Alternate screen left, mouse reports and extended keys off, the keypad never in application mode, cursor
// shown, line discipline back to cooked mode with echo; and in the raw output each mode that the
// program switched on is switched off after its last switching on.
void ExpectTerminalGivenBack(const PtyTerminal& terminal);

// The program, waiting for input, takes next to no processor time over half a second (one that
// spins takes all of it).
void ExpectIdleWhileWaiting(PtyTerminal& terminal);
