/*
 * Checks that a failed allocation is reported with the right message and ends the program. Each
 * FatalCase joins a name, an action that must end in a report, and the expected message;
 * FatalReportTest runs them one by one through ExpectReported. Some actions call a reporter
 * directly, others arm a failure at one allocation site and then allocate there. The closing test
 * covers the allocations that must still succeed.
 */
#include "console/fatal_error.h"

#include <gtest/gtest.h>

#include "console/allocation.h"
#include "console/events.h"
#include "console/make_or_report.h"
#include "testsupport/fatal_report_test.h"

namespace {

// The lambda copies the pointers, not the text, so pass string literals or other strings that
// outlive the table. MemoryMessage takes the variable first, the reverse of ReportMemoryError.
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
    // The allocate-or-report helpers name the function and the variable of the armed site.
    {"MakeOrReportReportsItsSite",
     [] {
       // Arming comes first and names the same function and variable as the call below; with
       // another site the allocation would succeed and report nothing.
       ArmAllocationFailure(AllocationSite("main", "screenBuffer"));
       MakeOrReport<ScreenBuffer>("main", "screenBuffer");
     },
     MemoryMessage("screenBuffer", "main")},
    {"MakeArrayOrReportReportsItsSite",
     [] {
       ArmAllocationFailure(AllocationSite("BrowseFiles", "inputString"));
       MakeArrayOrReport<char>("BrowseFiles", "inputString", 201);
     },
     MemoryMessage("inputString", "BrowseFiles")},
    // The console's own allocation that fails for real.
    {"ScreenSaverCannotAllocateItsBuffers",
     [] {
       // The failure is armed from outside, and RunScreenSaver meets it at its own allocation.
       ArmAllocationFailure(AllocationSite("RunScreenSaver", "screenBuffers"));
       RunScreenSaver();
     },
     MemoryMessage("screenBuffers", "RunScreenSaver")},
};

TEST_P(FatalReportTest, ClearsTheScreenPrintsTheLineToStandardOutputAndEndsWithStatusOne) {
  ExpectReported(GetParam());
}

// googletest needs CaseName's results to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryName, FatalReportTest, ::testing::ValuesIn(kFatalCases), FatalReportTest::CaseName);

// Only the armed site fails: the same function's other variables, and every site once disarmed,
// are allocated.
TEST(MakeOrReport, AllocatesEverySiteButTheArmedOne) {
  // The armed site shares its function with the allocations below, which shows that the variable
  // must match too.
  ArmAllocationFailure(AllocationSite("RunItemEditor", "windows"));
  EXPECT_NE(MakeOrReport<int>("RunItemEditor", "anItem", 7), nullptr);
  EXPECT_EQ(*MakeOrReport<int>("RunItemEditor", "anItem", 7), 7);
  const auto zeroed = MakeArrayOrReport<char>("RunItemEditor", "tempString", 100);
  ASSERT_NE(zeroed, nullptr);
  // The last of the 100 elements is checked, so zeroing has to reach the end of the array.
  EXPECT_EQ(zeroed[99], '\0');
  // The armed site itself must allocate again after this.
  DisarmAllocationFailure();
  EXPECT_NE(MakeOrReport<int>("RunItemEditor", "windows"), nullptr);
}

}  // namespace
