// A file written whole in place of another: its steps in order, every state a crash leaves of
// them, and a failure of any step, which leaves the old file and nothing beside it.
#include "files/whole_file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "crash_states.h"
#include "files/file_operation_recorder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;
using Kind = FileOperationKind;

// The old and new contents differ in letter and in length, so a mixture or a cut copy equals
// neither.
class WholeFileReplace : public testing::Test {
 protected:
  ScratchFolder folder{ScratchPlace::kMemory};
  const std::string file = folder / "picture.ans";
  // The name a replace tries first. It lies in the file's own folder, as a rename replaces a file
  // in one step only within one file system.
  const std::string scratch = folder / ".picture.ans.new";
  const std::vector<std::uint8_t> old = std::vector<std::uint8_t>(5000, 'o');
  // Across a 4,096-byte boundary, so that the crash states tear it.
  const std::vector<std::uint8_t> fresh = std::vector<std::uint8_t>(7000, 'n');

  void SetUp() override { WriteBytes(file, old); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
      names.push_back(Utf8OfPath(entry.path().filename()));
    }
    // A directory iterator gives names in no set order; sorting makes the lists comparable.
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(WholeFileReplace, TheNewFileIsOnTheDiskBeforeItTakesTheNameAndTheNameBeforeItIsDone) {
  FileOperationRecorder recorder;
  ASSERT_TRUE(ReplaceWholeFile(file, fresh));
  // The order is what protects the file: renamed before its flush, the name could lead to bytes
  // that a crash loses; without the folder flush at the end, the new name itself might not last.
  const std::vector<std::string> expected = {"create " + scratch, "write " + scratch + " @0 +7000", "flush " + scratch,
                                             "rename " + scratch + " to file", "folder flush folder"};
  EXPECT_EQ(recorder.Steps(file), expected);
  EXPECT_EQ(ReadBytes(file), fresh);
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.ans"});
}

TEST_F(WholeFileReplace, EveryStateACrashLeavesHasTheOldFileOrTheNewOneWhole) {
  // Taken after SetUp has written the old file and before the replace, as the crash states are
  // built up from this image.
  const FolderImage before = ImageOf(folder.Path());
  std::vector<RecordedOperation> replace;
  {
    // The recorder's scope ends before the states are checked, so the files put in the folder
    // there are not recorded; the operations are copied out first.
    FileOperationRecorder recorder;
    ASSERT_TRUE(ReplaceWholeFile(file, fresh));
    replace = recorder.Operations();
  }
  // Nothing to recover: the name holds one file or the other at every moment.
  const CrashCheck check = CheckCrashStates(
      folder.Path(), before, replace, [] {},
      [&] {
        const std::vector<std::uint8_t> now = ReadBytes(file);
        return now == old || now == fresh;
      });
  EXPECT_EQ(check.unrecovered, 0u);
  // Guards against a check that passes because it tried next to nothing.
  EXPECT_GT(check.states, replace.size());
}

TEST_F(WholeFileReplace, AFailedStepLeavesTheOldFileAndNothingBesideIt) {
  // The folder flush is not among these: by then the rename has given the new file the name, so
  // the old bytes could not be expected. The short write leaves 4,096 bytes in the scratch file,
  // which must be removed all the same.
  const PlannedFailure failures[] = {
      {.kind = Kind::kCreate, .error = ENOSPC},
      {.kind = Kind::kWrite, .error = EFBIG, .written = 4096},
      {.kind = Kind::kFlush, .error = EIO},
      {.kind = Kind::kRename, .error = EACCES},
  };
  for (const PlannedFailure& planned : failures) {
    SCOPED_TRACE(FileOperationKindName(planned.kind));
    // A new recorder each round, so that no earlier plan or count carries over.
    FileOperationRecorder recorder;
    recorder.Fail(planned);
    WholeFileFailure failure;
    EXPECT_FALSE(ReplaceWholeFile(file, fresh, &failure));
    EXPECT_EQ(failure.why.error, planned.error);
    // Only a creation that fails counts as having no place; later failures had one.
    EXPECT_EQ(failure.noPlace, planned.kind == Kind::kCreate);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.ans"});
  }
}

TEST_F(WholeFileReplace, ANameLeftByAnotherReplaceIsPassedBy) {
  WriteBytes(scratch, {'x'});
  ASSERT_TRUE(ReplaceWholeFile(file, fresh));
  EXPECT_EQ(ReadBytes(file), fresh);
  // The taken scratch name belongs to someone else: the replace must neither overwrite it nor
  // remove it, and still succeed.
  EXPECT_EQ(ReadBytes(scratch), std::vector<std::uint8_t>{'x'});
}

TEST_F(WholeFileReplace, NoFolderOrAFolderAtTheNameIsNoPlaceForIt) {
  fs::create_directory(folder.Path() / "taken");
  // A missing parent folder, a folder at the name itself, and a path that ends in a dot.
  for (const std::string& path : {folder / "missing/picture.ans", folder / "taken", folder / "."}) {
    SCOPED_TRACE(path);
    WholeFileFailure failure;
    EXPECT_FALSE(ReplaceWholeFile(path, fresh, &failure));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken"));
  }
  // No scratch file may stay behind from any of the three attempts.
  EXPECT_EQ(Names(), (std::vector<std::string>{"picture.ans", "taken"}));
}

}  // namespace
