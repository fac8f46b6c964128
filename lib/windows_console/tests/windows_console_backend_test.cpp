// The backend's calls into the console where there is none: the tests' runs under wine have no
// console, and wine's console without a window neither keeps the cells written to it nor takes
// input records written to it, so these check what the backend does when the calls fail.
#include "windows_console/windows_console_backend.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <utility>

#include "console/console.h"
#include "console/session.h"
#include "windows_console/console_handles.h"

namespace {

// Both ends of a pipe: handles that are surely no console.
struct Pipe {
  OwnedHandle read;
  OwnedHandle write;
  Pipe() {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, nullptr, 0);
    read = OwnedHandle(readEnd);
    write = OwnedHandle(writeEnd);
  }
};

// As a POSIX shell sees a run that SIGTERM ended; not the C runtime's 3 for a raised signal.
constexpr int kHangUpStatus = 128 + SIGTERM;

TEST(WindowsConsoleBackendWithoutConsole, ShowsNothingReadsABlackStartupScreenAndWaitsOutItsDeadline) {
  Pipe pipe;
  WindowsConsoleBackend backend(pipe.read.Get(), std::move(pipe.write));
  backend.Screen().cells.fill(0x41);
  backend.DrawOverStartupScreen();
  EXPECT_TRUE(std::all_of(backend.Screen().cells.begin(), backend.Screen().cells.end(),
                          [](std::uint8_t byte) { return byte == 0; }));
  backend.Present();
  const std::int64_t deadline = backend.NowMs() + 20;
  backend.BlockForInput(deadline);
  EXPECT_GE(backend.NowMs(), deadline);
  EXPECT_TRUE(backend.Keyboard().Empty());
  backend.Shutdown();
}

TEST(WindowsConsoleBackendWithoutConsoleDeathTest, WaitingWithoutDeadlineEndsTheSessionAsAHangUp) {
  Pipe pipe;
  WindowsConsoleBackend backend(pipe.read.Get(), std::move(pipe.write));
  EXPECT_EXIT(backend.BlockForInput(kNoDeadline), testing::ExitedWithCode(kHangUpStatus), "");
}

// Standard handles of the test's choosing for the scope's lifetime.
class StandardHandles {
 public:
  StandardHandles(HANDLE input, HANDLE output)
      : input_(GetStdHandle(STD_INPUT_HANDLE)), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    SetStdHandle(STD_INPUT_HANDLE, input);
    SetStdHandle(STD_OUTPUT_HANDLE, output);
  }
  ~StandardHandles() {
    SetStdHandle(STD_INPUT_HANDLE, input_);
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  HANDLE input_;
  HANDLE output_;
};

TEST(WindowsConsoleSession, WithoutConsoleNobodyAnswersTheDialogs) {
  const Pipe pipe;
  const StandardHandles handles(pipe.read.Get(), pipe.write.Get());
  const ConsoleSession session;
  EXPECT_FALSE(ConsoleIsInteractive());
}

}  // namespace
