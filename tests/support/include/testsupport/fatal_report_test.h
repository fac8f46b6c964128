#pragma once
// A fatal allocation report checked in a dying child: a dialog in its colours on the headless
// screen, the failure triggered, then the exit status, the cleared screen and the one line on
// standard output.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "testsupport/scoped_environment_variable.h"
#include "testsupport/scratch_folder.h"

struct FatalCase {
  const char* name;
  std::function<void()> trigger;
  std::string message;
};

inline void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

inline std::string MemoryMessage(const std::string& variable, const std::string& function) {
  return "\n\nERROR: unable to allocate memory for " + variable + " in " + function + "\n";
}

inline std::string WindowMessage(const std::string& method) {
  return "\n\nERROR: unable to allocate sufficient memory in " + method + "\n";
}

class FatalReportTest : public ::testing::TestWithParam<FatalCase> {
 public:
  static constexpr const char* kParentFileVariable = "FATAL_REPORT_STANDARD_OUTPUT";

  static std::string CaseName(const ::testing::TestParamInfo<FatalCase>& param) { return param.param.name; }

 protected:
  static void ExpectReported(const FatalCase& c) {
    // Without fork (on Windows) the dying child is a new run of this test that comes back here: it
    // writes into its parent's file, named in the environment, and ends in the statement.
    const char* parentFile = std::getenv(kParentFileVariable);
    // A folder of this test's own: the same case may be running in another build at once.
    std::optional<ScratchFolder> folder;
    if (parentFile == nullptr) folder.emplace();
    const std::string path = parentFile != nullptr ? std::string(parentFile) : *folder / "standard-output";
    {
      const ScopedEnvironmentVariable toChild(kParentFileVariable, path);
      EXPECT_EXIT(FailWithStandardOutputIn(path, c), ::testing::ExitedWithCode(1), "screen cleared");
    }
    EXPECT_EQ(Contents(path), c.message);
  }

 private:
  static const HeadlessBackend*& WatchedConsole() {
    static const HeadlessBackend* console = nullptr;
    return console;
  }

  // Runs at exit in the dying program: tells the parent whether the dialog was cleared away.
  static void ReportScreenState() {
    const ScreenModel& screen = WatchedConsole()->Screen();
    bool cleared = screen.cursorColumn == 1 && screen.cursorRow == 1 && screen.cursorShape == CursorShape::Normal;
    for (std::size_t i = 0; i < screen.cells.size(); i += 2) {
      cleared = cleared && screen.cells[i] == ' ' && screen.cells[i + 1] == 0x07;
    }
    std::fputs(cleared ? "screen cleared\n" : "screen not cleared\n", stderr);
  }

  static void FailWithStandardOutputIn(const std::string& path, const FatalCase& c) {
    if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::abort();
    HeadlessBackend console;
    ScopedBackend installed(console);
    InitMouse();
    ShowMouse();
    // A dialog on the screen, in its colours, that the report must leave no trace of.
    for (std::size_t i = 0; i < console.Screen().cells.size(); i += 2) {
      console.Screen().cells[i] = 'D';
      console.Screen().cells[i + 1] = 0x4E;
    }
    SetTextColor(14);
    SetTextBackground(4);
    SetCursorShape(CursorShape::Hidden);
    MoveCursor(40, 12);
    WatchedConsole() = &console;
    std::atexit(ReportScreenState);
    c.trigger();
    std::fputs("the failure was not reported\n", stderr);
  }

  // Read as text: on Windows the standard output ends its lines in CR LF, as text there does.
  static std::string Contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};
