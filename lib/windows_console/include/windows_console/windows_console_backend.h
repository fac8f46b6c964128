#pragma once
// The console on a Windows console window. The program draws into a screen buffer of its own,
// made active while it runs, so that the user's buffer comes back as it was, as a terminal's
// alternate screen does; with DrawOverStartupScreen the picture starts as the user's buffer
// showed it and the last picture is left there. The console is set up only when the program
// first shows its picture or waits, so a run that only prints its help text leaves it alone.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "console/backend.h"
#include "picture_view/picture_view.h"
#include "windows_console/console_handles.h"
#include "windows_console/console_input_router.h"
#include "windows_console/console_rows.h"
#include "windows_console/console_signals.h"

class WindowsConsoleBackend : public ConsoleBackend {
 public:
  // input: the console's input handle; userBuffer: the screen buffer the user's shell writes to.
  WindowsConsoleBackend(HANDLE input, OwnedHandle userBuffer);
  ~WindowsConsoleBackend() override;
  WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
  WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

  void BlockForInput(std::int64_t deadlineMs) override;
  std::int64_t NowMs() override;
  void Sleep(int milliseconds) override;
  void Present() override;
  void DrawOverStartupScreen() override;
  bool Interactive() const override { return true; }
  void Shutdown() override;
  // Another program (the text editor) has the console meanwhile.
  void Suspend() override;
  void Resume() override;

 protected:
  void CollectInput() override;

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

  void Activate();
  void EnterConsole();
  void LeaveConsole();
  // Our buffer as large as the window, without scroll bars; the view follows its size. Whether
  // the window's place or size changed.
  bool FitBufferToWindow();
  // The buffer blank, and nothing of the picture counts as shown.
  void ClearBuffer();
  void ShowNotice();
  void ShowCursor(const CursorState& cursor);
  // One wait for input, a control event or the deadline, whichever comes first; then acts on it.
  void WaitUntil(std::int64_t deadlineMs);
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
  bool active_ = false;
  bool finished_ = false;
  bool handedOver_ = false;
  bool noticeShown_ = false;
  std::uint64_t inputArrivals_ = 0;
  std::optional<Geometry> geometry_;
  COORD origin_{0, 0};
  std::optional<CursorState> cursor_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  PictureView view_;
  ConsoleRows rows_;
  ConsoleInputRouter router_;
  std::unique_ptr<ConsoleSignals> signals_;
};
