/*
 * Makes the window code's own allocations fail one at a time and checks the report that ends the
 * program. A FatalCase holds a trigger and its expected message: the trigger arms one named
 * allocation site and then runs an operation that reaches it. The table is handed to
 * FatalReportTest, whose ExpectReported does the checking for each case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "console/allocation.h"
#include "testsupport/fatal_report_test.h"
#include "window/message_box.h"
#include "window/text_entry.h"
#include "window/window.h"

namespace {

// A window failing at its named allocation; prepare sets it up before the site is armed.
FatalCase WindowFailure(const char* name, const char* method, const std::function<void(Window&)>& prepare,
                        const std::function<void(Window&)>& operation) {
  // Copies prepare and operation into the trigger, although they come in as references: the
  // temporaries they refer to are gone when the table's cases run.
  return {name,
          [=] {
            static ScreenBuffer canvas{};
            Window window;
            window.Init(&canvas);
            window.ShadowOn();
            window.SetRect(10, 5, 30, 9);
            prepare(window);
            // Comes after prepare, so that its allocations succeed. AddLine can therefore stand
            // for both steps in the WindowAddText case: the first line is stored, the second
            // fails.
            ArmAllocationFailure(method);
            operation(window);
          },
          WindowMessage(method)};
}

void Nothing(Window&) {}
void AddLine(Window& window) { window.AddText("LINE", 4); }

// The toolkit's allocations that fail for real.
const FatalCase kFatalCases[] = {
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
    WindowFailure("WindowDirectDisplay", "Window::DirectDisplay", Nothing, [](Window& w) { w.DirectDisplay(); }),
    WindowFailure("WindowDirectTextDisplayWithinDirectDisplay", "Window::DirectTextDisplay", AddLine,
                  [](Window& w) { w.DirectDisplay(); }),
    WindowFailure("WindowDirectShadowDisplay", "Window::DirectShadowDisplay", Nothing,
                  [](Window& w) { w.DirectShadowDisplay(); }),
    WindowFailure("WindowSaveWindowFromBuffer", "Window::SaveWindowFromBuffer", Nothing,
                  [](Window& w) { w.SaveWindowFromBuffer(); }),
    WindowFailure("WindowAddText", "Window::AddText", AddLine, AddLine),
};

TEST_P(FatalReportTest, ClearsTheScreenPrintsTheLineToStandardOutputAndEndsWithStatusOne) {
  ExpectReported(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryAllocation, FatalReportTest, ::testing::ValuesIn(kFatalCases), FatalReportTest::CaseName);

}  // namespace
