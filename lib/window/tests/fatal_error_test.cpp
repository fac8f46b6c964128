/*
 * Checks that a failed allocation ends the program properly: the screen is cleared, the message
 * goes to standard output and the exit status is 1. A FatalCase pairs a trigger with the message
 * it must print; some triggers call the reporter directly, others arm an allocation site and run
 * the real operation. The trigger runs in a death-test child, which first sends its standard
 * output to a file and spoils its headless screen. The child tells the screen's final state on
 * standard error, and the parent checks status, error text and file.
 */
#include "window/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/events.h"
#include "console/headless_backend.h"
#include "console/mouse.h"
#include "window/allocation.h"
#include "window/message_box.h"
#include "window/text_entry.h"
#include "window/window.h"

namespace {

struct FatalCase {
  const char* name;
  std::function<void()> trigger;
  std::string message;
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

std::string MemoryMessage(const std::string& variable, const std::string& function) {
  return "\n\nERROR: unable to allocate memory for " + variable + " in " + function + "\n";
}

std::string WindowMessage(const std::string& method) {
  return "\n\nERROR: unable to allocate sufficient memory in " + method + "\n";
}

// Takes the function before the variable, as ReportMemoryError does, while MemoryMessage takes
// them the other way round; swapping them would still compile but give the wrong message.
FatalCase Reporter(const char* name, const char* function, const char* variable) {
  return {name, [=] { ReportMemoryError(function, variable); }, MemoryMessage(variable, function)};
}

// A window failing at its named allocation; prepare sets it up before the site is armed.
FatalCase WindowFailure(const char* name, const char* method, std::function<void(Window&)> prepare,
                        std::function<void(Window&)> operation) {
  // The trigger captures by copy, because the parameters are gone by the time the case in
  // kFatalCases is run.
  return {name,
          [=] {
            static ScreenBuffer canvas{};
            Window window;
            window.Init(&canvas);
            window.ShadowOn();
            window.SetRect(10, 5, 30, 9);
            prepare(window);
            // Armed only after prepare, so that an AddText done there still succeeds and the
            // failure falls in operation. In the WindowAddText case AddLine serves as both: the
            // first line is stored and the second one fails.
            ArmAllocationFailure(method);
            operation(window);
          },
          WindowMessage(method)};
}

void Nothing(Window&) {}
void AddLine(Window& window) { window.AddText("LINE", 4); }

const FatalCase kFatalCases[] = {
    // Every name of the table, through the reporter.
    Reporter("ScreenxferMainScreens", "main", "screens"),
    Reporter("GetListEntryWindows", "GetListEntry", "windows"),
    Reporter("BrowseFilesInputString", "BrowseFiles", "inputString"),
    Reporter("MessageBoxWindows", "MessageBox", "windows"),
    Reporter("ItemeditMainScreenBuffer", "main", "screenBuffer"),
    Reporter("RunItemEditorAnItem", "RunItemEditor", "anItem"),
    Reporter("RunItemEditorTempString", "RunItemEditor", "tempString"),
    Reporter("RunItemEditorWindows", "RunItemEditor", "windows"),
    Reporter("GetInputInputString", "GetInput", "inputString"),
    Reporter("RunScreenSaverScreenBuffers", "RunScreenSaver", "screenBuffers"),
    // The allocations that fail for real.
    {"MessageBoxCannotCreateItsWindows",
     [] {
       ArmAllocationFailure(AllocationSite("MessageBox", "windows"));
       MessageBox("UNABLE TO OPEN SOURCE FILE", 15, 14, 4);
     },
     MemoryMessage("windows", "MessageBox")},
    {"GetInputCannotAllocateItsText",
     [] {
       ArmAllocationFailure(AllocationSite("GetInput", "inputString"));
       GetInput("ABC", 10, 10, nullptr, 5, 5, 0, 7);
     },
     MemoryMessage("inputString", "GetInput")},
    {"ScreenSaverCannotAllocateItsBuffers",
     [] {
       ArmAllocationFailure(AllocationSite("RunScreenSaver", "screenBuffers"));
       RunScreenSaver();
     },
     MemoryMessage("screenBuffers", "RunScreenSaver")},
    WindowFailure("WindowDirectDisplay", "Window::DirectDisplay", Nothing, [](Window& w) { w.DirectDisplay(); }),
    WindowFailure("WindowDirectTextDisplayWithinDirectDisplay", "Window::DirectTextDisplay", AddLine,
                  [](Window& w) { w.DirectDisplay(); }),
    WindowFailure("WindowDirectShadowDisplay", "Window::DirectShadowDisplay", Nothing,
                  [](Window& w) { w.DirectShadowDisplay(); }),
    WindowFailure("WindowSaveWindowFromBuffer", "Window::SaveWindowFromBuffer", Nothing,
                  [](Window& w) { w.SaveWindowFromBuffer(); }),
    WindowFailure("WindowAddText", "Window::AddText", AddLine, AddLine),
};

// Global because std::atexit takes a function without arguments. It points at a local of
// FailWithStandardOutputIn, which is still alive in the handler since exit does not destroy
// automatic objects.
const HeadlessBackend* watchedConsole = nullptr;

// Runs at exit in the dying program: tells the parent whether the dialog was cleared away.
void ReportScreenState() {
  const ScreenModel& screen = watchedConsole->Screen();
  bool cleared = screen.cursorColumn == 1 && screen.cursorRow == 1 && screen.cursorShape == CursorShape::Normal;
  for (std::size_t i = 0; i < screen.cells.size(); i += 2) {
    cleared = cleared && screen.cells[i] == ' ' && screen.cells[i + 1] == 0x07;
  }
  // Goes to standard error, which EXPECT_EXIT matches; standard output must hold nothing but the
  // message. The text "screen not cleared" does not contain "screen cleared", so the two cannot be
  // confused.
  std::fputs(cleared ? "screen cleared\n" : "screen not cleared\n", stderr);
}

void FailWithStandardOutputIn(const std::string& path, const FatalCase& c) {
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
  // Same colours as the cells, 4 * 16 + 14 = 0x4E, so a clear done in the current colours would
  // leave 0x4E behind and fail the check for 0x07.
  SetTextColor(14);
  SetTextBackground(4);
  SetCursorShape(CursorShape::Hidden);
  MoveCursor(40, 12);
  watchedConsole = &console;
  // Registered before the trigger, which is not expected to return. The line after the trigger is
  // reached only if it does, and EXPECT_EXIT then fails.
  std::atexit(ReportScreenState);
  c.trigger();
  std::fputs("the failure was not reported\n", stderr);
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class FatalError : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalError, ClearsTheScreenPrintsTheLineToStandardOutputAndEndsWithStatusOne) {
  const FatalCase& c = GetParam();
  // The case name keeps the files of different cases apart, and the removal drops what an earlier
  // run left, so that old text cannot pass for new.
  const std::string path = ::testing::TempDir() + "fatal_" + c.name + ".out";
  std::remove(path.c_str());
  EXPECT_EXIT(FailWithStandardOutputIn(path, c), ::testing::ExitedWithCode(1), "screen cleared");
  EXPECT_EQ(Contents(path), c.message);
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryName, FatalError, ::testing::ValuesIn(kFatalCases),
                         [](const ::testing::TestParamInfo<FatalCase>& param) { return std::string(param.param.name); });

}  // namespace
