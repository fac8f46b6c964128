#pragma once
// The console on a Windows console window. The program draws into a screen buffer of its own,
// made active while it runs, so that the user's buffer comes back as it was, as a terminal's
// alternate screen does; with DrawOverStartupScreen the picture starts as the user's buffer
// showed it and the last picture is left there. Its life cycle is the shared one of
// console/interactive_backend.h.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "console/interactive_backend.h"
#include "picture_view/picture_view.h"
#include "windows_console/console_handles.h"
#include "windows_console/console_input_router.h"
#include "windows_console/console_rows.h"
#include "windows_console/console_signals.h"

class WindowsConsoleBackend : public InteractiveBackend {
 public:
  // input: the console's input handle; userBuffer: the screen buffer the user's shell writes to.
  WindowsConsoleBackend(HANDLE input, OwnedHandle userBuffer);
  ~WindowsConsoleBackend() override;
  WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
  WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

  void Present() override;
  void DrawOverStartupScreen() override;

 private:
  // The window on our buffer: its top-left cell and its size.
  struct Geometry {
    int left;
    int top;
    int columns;
    int rows;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  struct CursorState {
    bool visible;
    int column;  // the console buffer's cell, 0-based
    int row;
    friend bool operator==(const CursorState&, const CursorState&) = default;
  };

  bool Open() override;
  void Enter() override;
  void Leave() override;
  void WaitOnce(std::int64_t deadlineMs) override;
  void TakeWaitingInput() override;
  // Input that can never come is a console that has gone away.
  void WaitWithoutDisplay(std::int64_t deadlineMs) override;
  // A Ctrl+C typed into the child program was the child's.
  void ForgetHandedOverSignals() override;
  void Close() override;
  // Our buffer as large as the window, without scroll bars; the view follows its size. Whether
  // the window's place or size changed.
  bool FitBufferToWindow();
  // The buffer blank, and nothing of the picture counts as shown.
  void ClearBuffer();
  void ShowNotice();
  void ShowCursor(const CursorState& cursor);
  void ReadInput();
  void ReadWaitingInput();
  void ActOnSignals();
  // The last picture into the user's buffer, where the program found the one it drew over.
  void LeavePictureInUserBuffer();
  [[noreturn]] void HangUp();

  HANDLE input_;
  OwnedHandle userBuffer_;
  OwnedHandle buffer_;
  DWORD savedInputMode_ = 0;
  bool overStartupScreen_ = false;
  COORD startupOrigin_{0, 0};
  bool noticeShown_ = false;
  std::optional<Geometry> geometry_;
  COORD origin_{0, 0};
  std::optional<CursorState> cursor_;
  PictureView view_;
  ConsoleRows rows_;
  ConsoleInputRouter router_;
  std::unique_ptr<ConsoleSignals> signals_;
};
