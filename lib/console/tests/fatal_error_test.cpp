#include "console/fatal_error.h"

#include <gtest/gtest.h>

#include "console/allocation.h"
#include "console/events.h"
#include "console/fatal_report_test.h"

namespace {

FatalCase Reporter(const char* name, const char* function, const char* variable) {
  return {name, [=] { ReportMemoryError(function, variable); }, MemoryMessage(variable, function)};
}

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
    {"WindowReporter", [] { ReportWindowMemoryError("Window::AddText"); }, WindowMessage("Window::AddText")},
    // The console's own allocation that fails for real.
    {"ScreenSaverCannotAllocateItsBuffers",
     [] {
       ArmAllocationFailure(AllocationSite("RunScreenSaver", "screenBuffers"));
       RunScreenSaver();
     },
     MemoryMessage("screenBuffers", "RunScreenSaver")},
};

TEST_P(FatalReportTest, ClearsTheScreenPrintsTheLineToStandardOutputAndEndsWithStatusOne) {
  ExpectReported(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryName, FatalReportTest, ::testing::ValuesIn(kFatalCases), FatalReportTest::CaseName);

}  // namespace
