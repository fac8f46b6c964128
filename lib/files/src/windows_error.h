#pragma once
// Windows' error codes as the errno numbers that the file layer reports on every system.

#include <windows.h>

int ErrnoOf(DWORD error);

// errno set from GetLastError; false, so that `return FailedWithLastError();` ends a failed call.
bool FailedWithLastError();
