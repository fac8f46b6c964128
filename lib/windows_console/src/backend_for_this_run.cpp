/*
 * Chooses the Windows console backend when standard input and output are both consoles, and the
 * null backend otherwise.
 */
#include "console/backend_for_this_run.h"

#include <windows.h>

#include <memory>

#include "console/backend.h"
#include "console/null_backend.h"
#include "windows_console/console_handles.h"
#include "windows_console/windows_console_backend.h"

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  // The call fails for a file or pipe, so redirecting either stream selects the null backend; the
  // mode itself is not used.
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::unique_ptr<ConsoleBackend> BackendForThisRun() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!IsConsole(input) || !IsConsole(output)) return std::make_unique<NullBackend>();
  return std::make_unique<WindowsConsoleBackend>(input, OpenActiveScreenBuffer());
}
