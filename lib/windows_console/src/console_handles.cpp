/*
 * Opens the console's screen buffers as owned handles and closes them.
 */
#include "windows_console/console_handles.h"

#include <windows.h>

void OwnedHandle::Close() {
  if (Valid()) CloseHandle(handle_);
  // Forgetting the handle makes a second Close, or the destructor after one, do nothing.
  handle_ = INVALID_HANDLE_VALUE;
}

OwnedHandle OpenActiveScreenBuffer() {
  // CONOUT$ names the active buffer even when standard output is redirected.
  return OwnedHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
}

OwnedHandle CreateScreenBuffer() {
  return OwnedHandle(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr));
}
