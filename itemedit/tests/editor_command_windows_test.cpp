/*
 * Checks how an editor's command line is built, chosen and run on Windows. Quoting is judged by
 * the system's own parser, through ArgumentsOf. The tests that start something use a recording
 * editor, which leaves its arguments in args.txt in the scratch folder, so that file shows both
 * what was passed and whether an editor has run yet.
 */
#include "editor_command.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/null_backend.h"
#include "recording_editor.h"
#include "testsupport/scoped_environment_variable.h"
#include "testsupport/scratch_folder.h"
#include "text_editor.h"
#include "util/wide_text.h"

namespace {

// The arguments a program reads from the command line: what comes after its name.
std::vector<std::string> ArgumentsOf(const std::string& commandLine) {
  // The added first word takes the program's place, which CommandLineToArgvW parses by other
  // rules, and the loop skips it. The strings lie in the one block that LocalFree releases, so
  // they are copied before it.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(WideText("program " + commandLine).c_str(), &count);
  std::vector<std::string> read;
  for (int i = 1; i < count; ++i) read.push_back(Utf8Text(arguments[i]));
  LocalFree(arguments);
  return read;
}

TEST(QuotedArgument, EachArgumentReadsBackAsItWas) {
  const struct {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"items.ref", "items.ref"},
      {"C:\\games\\items.ref", "C:\\games\\items.ref"},
      {"C:\\games\\", "C:\\games\\"},
      {"", "\"\""},
      {"my items.ref", "\"my items.ref\""},
      {"C:\\my games\\", "\"C:\\my games\\\\\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      {"a\\\\b c", "\"a\\\\b c\""},
      {"tab\there", "\"tab\there\""},
      {"\xC3\xA6"
       "bler.ref",
       "\xC3\xA6"
       "bler.ref"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(QuotedArgument(c.argument), c.quoted);
    EXPECT_EQ(ArgumentsOf(QuotedArgument(c.argument)), std::vector<std::string>{c.argument});
  }
}

TEST(EditorCandidates, VisualThenEditorAsWrittenThenNotepad) {
  using Lines = std::vector<CommandLine>;
  EXPECT_EQ(EditorCandidates(nullptr, nullptr), Lines{"notepad.exe"});
  // Blanks around a setting go, its own quotes and arguments stay; a blank or empty setting adds
  // no candidate.
  EXPECT_EQ(EditorCandidates("  \"C:\\Program Files\\Edit\\edit.exe\" -w\t", "vim"),
            (Lines{"\"C:\\Program Files\\Edit\\edit.exe\" -w", "vim", "notepad.exe"}));
  EXPECT_EQ(EditorCandidates(" \t", ""), Lines{"notepad.exe"});
}

TEST(EditorCandidates, AreReadFromTheEnvironment) {
  const ScopedEnvironmentVariable visual("VISUAL", "vis");
  const ScopedEnvironmentVariable editor("EDITOR", "ed -x");
  EXPECT_EQ(EditorsOfEnvironment(), (std::vector<CommandLine>{"vis", "ed -x", "notepad.exe"}));
}

class StartAndWaitTest : public ::testing::Test {
 protected:
  // With no args.txt the stream does not open and the result is an empty string.
  static std::string Recorded() {
    std::ifstream in("args.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  InScratchFolder folder_;
};

TEST_F(StartAndWaitTest, TheFileIsTheEditorsLastArgumentWhateverItsName) {
  ASSERT_TRUE(StartAndWait(RecordingEditorSetting() + " --wait", "my items \xC3\xA6.ref"));
  // Waited for: what the editor wrote is there at once.
  EXPECT_EQ(Recorded(), "--wait\nmy items \xC3\xA6.ref\n");
}

TEST_F(StartAndWaitTest, AnEditorThatCannotStartSaysSo) {
  EXPECT_FALSE(StartAndWait("no-such-editor.exe", "items.ref"));
  EXPECT_FALSE(StartAndWait("\"C:\\no such folder\\edit.exe\" -w", "items.ref"));
  EXPECT_FALSE(std::filesystem::exists("args.txt"));
}

// Notes what the console was asked and what the editor had written by then.
class HandOverRecorder : public NullBackend {
 public:
  void Suspend() override { calls.emplace_back("suspend", std::filesystem::exists("args.txt")); }
  void Resume() override { calls.emplace_back("resume", std::filesystem::exists("args.txt")); }

  std::vector<std::pair<std::string, bool>> calls;
};

TEST_F(StartAndWaitTest, TheConsoleIsHandedOverForTheWholeRunOfTheEditor) {
  HandOverRecorder console;
  const ScopedBackend installed(console);
  // The first candidate cannot start, so the run has to move on to EDITOR within a single suspend
  // and resume.
  const ScopedEnvironmentVariable visual("VISUAL", "no-such-editor.exe");
  const ScopedEnvironmentVariable editor("EDITOR", RecordingEditorSetting());
  ASSERT_TRUE(RunTextEditor("items.ref"));
  EXPECT_EQ(Recorded(), "items.ref\n");
  using Calls = std::vector<std::pair<std::string, bool>>;
  // False then true: suspended before the editor wrote its file, resumed after.
  EXPECT_EQ(console.calls, (Calls{{"suspend", false}, {"resume", true}}));
}

}  // namespace
