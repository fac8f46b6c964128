// The seam under the file layer: every change is seen in order, and any one of them can be made
// to fail as the system would fail it.
#include "files/file_operations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_handle.h"
#include "files/file_operation_recorder.h"
#include "files/folder_lock.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;
using Kind = FileOperationKind;

// Eight different non-zero bytes, so that a write at the wrong offset, or one done in part, shows
// in a comparison.
const std::vector<std::uint8_t> kBytes = {1, 2, 3, 4, 5, 6, 7, 8};

// The members are built in this order and destroyed in reverse: the path and the lock need the
// folder, and the lock goes before the folder does.
class FileOperations : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "f.dat";
  std::optional<FolderLock> lock = FolderLock::Take(Utf8OfPath(folder.Path()), nullptr);
};

TEST_F(FileOperations, EveryChangeIsSeenInOrderWithWhatItChanges) {
  // A recorder sees changes only while it exists, so it is set up before the creation.
  FileOperationRecorder recorder;
  std::optional<FileHandle> handle = FileHandle::CreateNew(file);
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WriteAt(3, kBytes));
  ASSERT_TRUE(handle->Sync());
  // The write at 3 made the file 11 bytes long; the cut leaves 5, and the record carries that new
  // length in its offset field.
  ASSERT_TRUE(handle->TruncateTo(5));
  ASSERT_TRUE(lock->Sync());
  std::vector<std::uint8_t> read(4);
  ASSERT_EQ(handle->ReadAt(0, read), 4u);  // reads are no changes
  handle.reset();
  const std::string renamed = folder / "g.dat";
  ASSERT_TRUE(RenameFile(file, renamed));
  ASSERT_TRUE(RemoveFile(renamed));

  // Closing the handle adds no entry: the rename comes straight after the folder flush.
  const std::vector<RecordedOperation> expected = {
      {.kind = Kind::kCreate, .path = file},
      {.kind = Kind::kWrite, .path = file, .offset = 3, .bytes = kBytes},
      {.kind = Kind::kFlush, .path = file},
      {.kind = Kind::kTruncate, .path = file, .offset = 5},
      {.kind = Kind::kFolderFlush, .path = Utf8OfPath(folder.Path())},
      {.kind = Kind::kRename, .path = file, .target = renamed},
      {.kind = Kind::kRemove, .path = renamed},
  };
  EXPECT_EQ(recorder.Operations(), expected);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(renamed));
}

// Runs one operation of the kind on a file that holds kBytes; true when it succeeded.
bool RunOne(Kind kind, const std::string& file, const FolderLock& lock) {
  switch (kind) {
    // The name must be free for a creation, so the file goes first. That removal is recorded too,
    // which makes the creation the second operation though it is the first of its kind.
    case Kind::kCreate: return RemoveFile(file) && FileHandle::CreateNew(file).has_value();
    // The optional is used unchecked: the file must be there. The handle is a temporary and closes
    // at the end of the statement.
    case Kind::kWrite: return FileHandle::OpenForReadingAndWriting(file)->WriteAt(0, std::vector<std::uint8_t>(8, 9));
    case Kind::kFlush: return FileHandle::OpenForReadingAndWriting(file)->Sync();
    case Kind::kFolderFlush: return lock.Sync();
    case Kind::kRemove: return RemoveFile(file);
    case Kind::kRename: return RenameFile(file, file + ".renamed");
    case Kind::kTruncate: return FileHandle::OpenForReadingAndWriting(file)->TruncateTo(2);
  }
  return false;
}

TEST_F(FileOperations, AFailedOperationSaysWhyAndChangesNothing) {
  for (const Kind kind :
       {Kind::kCreate, Kind::kWrite, Kind::kFlush, Kind::kFolderFlush, Kind::kRemove, Kind::kRename, Kind::kTruncate}) {
    SCOPED_TRACE(FileOperationKindName(kind));
    // Written before the recorder exists, so that preparing the file is neither recorded nor
    // counted. It also puts back the file that the creation case has removed.
    WriteBytes(file, kBytes);
    FileOperationRecorder recorder;
    recorder.Fail({.kind = kind, .ordinal = 1, .error = EIO});
    // Cleared, so that EIO below cannot be left over from an earlier round.
    errno = 0;
    EXPECT_FALSE(RunOne(kind, file, *lock));
    EXPECT_EQ(errno, EIO);
    ASSERT_FALSE(recorder.Operations().empty());
    // The last operation is looked at, not the first, because of the removal that precedes a
    // creation.
    EXPECT_EQ(recorder.Operations().back().kind, kind);
    EXPECT_EQ(recorder.Operations().back().error, EIO);
    // In the creation case RunOne has already removed the file, so there are no bytes to compare.
    if (kind != Kind::kCreate) {
      EXPECT_EQ(ReadBytes(file), kBytes);
    }
  }
}

TEST_F(FileOperations, OnlyThePlannedOrdinalFailsUnlessTheFailureLasts) {
  WriteBytes(file, kBytes);
  const std::optional<FileHandle> handle = FileHandle::OpenForReadingAndWriting(file);
  FileOperationRecorder recorder;
  // Ordinals count within a kind: of three flushes only the second fails, while of three writes
  // the second and, as that failure lasts, the third fail.
  recorder.Fail({.kind = Kind::kFlush, .ordinal = 2, .error = ENOSPC});
  recorder.Fail({.kind = Kind::kWrite, .ordinal = 2, .error = EIO, .lasting = true});
  EXPECT_TRUE(handle->Sync());
  EXPECT_FALSE(handle->Sync());
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(handle->Sync());
  EXPECT_TRUE(handle->WriteAt(0, std::vector<std::uint8_t>{7}));
  EXPECT_FALSE(handle->WriteAt(1, std::vector<std::uint8_t>{7}));
  EXPECT_FALSE(handle->WriteAt(2, std::vector<std::uint8_t>{7}));
  // Only the first write arrived: 7 stands in place of 1, and the 2 and 3 that the failed writes
  // aimed at are untouched.
  EXPECT_EQ(ReadBytes(file), (std::vector<std::uint8_t>{7, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(FileOperations, AShortWritePutsItsFirstBytesThereAndFails) {
  WriteBytes(file, std::vector<std::uint8_t>(8, 0));
  FileOperationRecorder recorder;
  // Three of the eight bytes land from offset 2, so 1, 2, 3 stand at positions 2 to 4 and the rest
  // stays zero.
  recorder.Fail({.kind = Kind::kWrite, .ordinal = 1, .error = EIO, .written = 3});
  EXPECT_FALSE(FileHandle::OpenForReadingAndWriting(file)->WriteAt(2, kBytes));
  EXPECT_EQ(ReadBytes(file), (std::vector<std::uint8_t>{0, 0, 1, 2, 3, 0, 0, 0}));
}

TEST_F(FileOperations, OnceTheRecorderIsGoneNothingIsSeenOrFailed) {
  WriteBytes(file, kBytes);
  {
    FileOperationRecorder recorder;
    // Lasting, so the removal below would fail too if the plan outlived its recorder.
    recorder.Fail({.kind = Kind::kRemove, .ordinal = 1, .error = EPERM, .lasting = true});
  }
  EXPECT_TRUE(RemoveFile(file));
}

}  // namespace
