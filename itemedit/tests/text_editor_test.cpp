// The form hands items.ref to the text editor that VISUAL or EDITOR names.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "recording_editor.h"
#include "testsupport/scoped_environment_variable.h"

namespace {

// Runs the form with a recording program as its editor, then reads from args.txt in the current
// folder the arguments that program was given. The tests set VISUAL and EDITOR first, then give
// the click and the keys, and call Run last; args.txt is there to read only after that.
class EditReferenceTest : public EditorTest {
 protected:
  static std::string Printed(const char* path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(EditReferenceTest, StartsTheEditorWithItemsRefAsItsOwnArgument) {
  const ScopedEnvironmentVariable visual("VISUAL", std::nullopt);
  // Two blanks before --wait: the setting is split into words, so no empty argument may appear in
  // args.txt.
  const ScopedEnvironmentVariable editor("EDITOR", RecordingEditorSetting() + "  --wait");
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
  // The -x belongs to the editor that cannot start and must not be handed to the next one.
  const ScopedEnvironmentVariable visual("VISUAL", MissingEditorSetting() + " -x");
  const ScopedEnvironmentVariable editor("EDITOR", RecordingEditorSetting());
  Click(50, 21).Key(words::kEsc);
  Run();
  EXPECT_EQ(Printed("args.txt"), "items.ref\n");
}

}  // namespace
