// The editor named the POSIX way: the words of VISUAL and EDITOR, the fallbacks found on PATH.
#include "editor_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "recording_editor.h"
#include "testsupport/scoped_environment_variable.h"

namespace {

TEST(EditorCandidates, VisualThenEditorThenTheFallbacksEachSplitIntoWords) {
  using Lines = std::vector<CommandLine>;
  EXPECT_EQ(EditorCandidates(nullptr, nullptr), (Lines{{"editor"}, {"nano"}, {"vi"}}));
  EXPECT_EQ(EditorCandidates("  code  -w\t", "emacs -nw"),
            (Lines{{"code", "-w"}, {"emacs", "-nw"}, {"editor"}, {"nano"}, {"vi"}}));
  EXPECT_EQ(EditorCandidates(" \t", "ed"), (Lines{{"ed"}, {"editor"}, {"nano"}, {"vi"}}));
  // Shell syntax means nothing: quotes and semicolons are parts of words.
  EXPECT_EQ(SplitWords("sh -c 'rm x'; true"), (CommandLine{"sh", "-c", "'rm", "x';", "true"}));
}

using EditorFallbackTest = EditorTest;

// Windows always has its notepad to fall back on.
TEST_F(EditorFallbackTest, NoEditorAtAllIsReported) {
  std::filesystem::create_directory("empty");
  const std::string emptyPath = directory / "empty";
  const ScopedEnvironmentVariable visual("VISUAL", MissingEditorSetting());
  const ScopedEnvironmentVariable editor("EDITOR", std::nullopt);
  const ScopedEnvironmentVariable path("PATH", emptyPath);
  Click(44, 21).Wait(5).Key(words::kEnter).Key(words::kEsc);
  Run();
  const bool reported =
      std::ranges::any_of(pictures, [](const Picture& p) { return p.Text(29, 13, 22) == "UNABLE TO START EDITOR"; });
  EXPECT_TRUE(reported);
  EXPECT_NE(pictures.back().Text(29, 13, 22), "UNABLE TO START EDITOR") << "the form is shown again";
}

}  // namespace
