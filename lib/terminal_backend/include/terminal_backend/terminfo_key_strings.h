#pragma once
// The key strings of a terminal type's terminfo entry, for the input decoder.

#include "terminal_input/terminfo_keys.h"

// An unknown terminal type (or none) gives no entries.
TerminfoKeys ReadTerminfoKeys(const char* term);
