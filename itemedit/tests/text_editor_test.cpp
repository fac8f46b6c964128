#include "editor_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace {

// Sets (or, with null, removes) an environment variable for a test's lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(EditorCandidates, VisualThenEditorThenTheFallbacksEachSplitIntoWords) {
  using Lines = std::vector<CommandLine>;
  EXPECT_EQ(EditorCandidates(nullptr, nullptr), (Lines{{"editor"}, {"nano"}, {"vi"}}));
  EXPECT_EQ(EditorCandidates("  code  -w\t", "emacs -nw"),
            (Lines{{"code", "-w"}, {"emacs", "-nw"}, {"editor"}, {"nano"}, {"vi"}}));
  EXPECT_EQ(EditorCandidates(" \t", "ed"), (Lines{{"ed"}, {"editor"}, {"nano"}, {"vi"}}));
  // Shell syntax means nothing: quotes and semicolons are parts of words.
  EXPECT_EQ(SplitWords("sh -c 'rm x'; true"), (CommandLine{"sh", "-c", "'rm", "x';", "true"}));
}

class EditReferenceTest : public EditorTest {
 protected:
  // An editor that writes its arguments, one a line, to args.txt.
  std::string WriteRecordingEditor() {
    std::string script = directory / "record editor.sh";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\n";
    chmod(script.c_str(), 0755);
    return script;
  }
  static std::string Printed(const char* path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(EditReferenceTest, StartsTheEditorWithItemsRefAsItsOwnArgument) {
  // A name with a blank cannot come through $EDITOR's words; a link to it can.
  const std::string script = WriteRecordingEditor();
  symlink(script.c_str(), "ed");
  const std::string setting = directory / "ed  --wait";
  const ScopedEnvironment visual("VISUAL", nullptr);
  const ScopedEnvironment editor("EDITOR", setting.c_str());
  ItemRecord record{};
  record[item_layout::kWeapon] = 1;
  StoreRecord(0, record);
  Click(48, 21).Key(words::kEsc);
  Run();
  EXPECT_EQ(Printed("args.txt"), "--wait\nitems.ref\n");
  EXPECT_EQ(StoredRecord(0), record);
  EXPECT_FALSE(std::filesystem::exists("items.ref")) << "itemedit never touches items.ref itself";
}

TEST_F(EditReferenceTest, VisualComesFirstAndAnEditorThatCannotStartIsPassedOver) {
  const std::string script = WriteRecordingEditor();
  symlink(script.c_str(), "ed");
  const std::string good = directory / "ed";
  const ScopedEnvironment visual("VISUAL", "/nonexistent/editor -x");
  const ScopedEnvironment editor("EDITOR", good.c_str());
  Click(50, 21).Key(words::kEsc);
  Run();
  EXPECT_EQ(Printed("args.txt"), "items.ref\n");
}

TEST_F(EditReferenceTest, NoEditorAtAllIsReported) {
  std::filesystem::create_directory("empty");
  const std::string emptyPath = directory / "empty";
  const ScopedEnvironment visual("VISUAL", "/nonexistent/editor");
  const ScopedEnvironment editor("EDITOR", nullptr);
  const ScopedEnvironment path("PATH", emptyPath.c_str());
  Click(44, 21).Wait(5).Key(words::kEnter).Key(words::kEsc);
  Run();
  const bool reported =
      std::ranges::any_of(pictures, [](const Picture& p) { return p.Text(29, 13, 22) == "UNABLE TO START EDITOR"; });
  EXPECT_TRUE(reported);
  EXPECT_NE(pictures.back().Text(29, 13, 22), "UNABLE TO START EDITOR") << "the form is shown again";
}

}  // namespace
