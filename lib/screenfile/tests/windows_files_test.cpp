// What only the Windows file layer has to get right: a journal that is a reparse point, the
// LockFileEx locks (per handle, shared and exclusive, and never over a file's bytes), paths past
// the classic MAX_PATH, and UTF-8 names that reach the wide calls whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/file_handle.h"
#include "files/record_journal.h"
#include "files/system_file.h"
#include "files/write_steps.h"
#include "screen_file_fixture.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;
using system_file::LockKind;

// A screen file of three records in a folder of its own.
class WindowsFiles : public ScreenFileTest {};

// A well-formed journal that would put a planted record at entry 2.
std::vector<std::uint8_t> PlantedJournal() {
  // An overwrite's journal: the file existed with 34353 bytes, and the 11451 bytes at offset 11451
  // are to be put back. Followed, it would turn entry 2 into "Planted", so finding kThree
  // unchanged shows that it was not.
  return EncodeJournal({.fileExisted = true,
                        .oldLength = std::uint64_t{3} * kScreenRecordSize,
                        .offset = kScreenRecordSize,
                        .oldBytes = MakeRecord("Planted", 7),
                        .created = {}});
}

TEST_F(WindowsFiles, AJournalThatIsAReparsePointIsRefusedAndLeftAsItIs) {
  const std::string elsewhere = folder / "elsewhere";
  WriteBytes(elsewhere, PlantedJournal());
  const std::wstring link = PathOfUtf8(journal).wstring();
  CreateSymbolicLinkW(link.c_str(), PathOfUtf8(elsewhere).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = GetFileAttributesW(link.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the reparse bit too, so it has to be ruled out
  // before that bit is tested.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "this system makes no symbolic link here (wine makes none)";
  }
  ScreenRecordBytes record{};
  ScreenFileFailure failure;
  EXPECT_FALSE(ReadScreenRecord(file, 2, record, &failure));
  EXPECT_EQ(failure.kind, Kind::kUntrustedJournal);
  EXPECT_EQ(failure.reason, "journal " + journal + " not used: a symbolic link");
  EXPECT_FALSE(WriteScreenRecord(file, 2, AsRecord(kNew), &failure));
  EXPECT_EQ(failure.kind, Kind::kUntrustedJournal);
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(ReadBytes(elsewhere), PlantedJournal());
}

// Two handles of one process conflict as two processes would: LockFileEx locks are per handle.
TEST_F(WindowsFiles, FolderLocksAreSharedAmongReadersAndExclusiveForAWriter) {
  // Each call opens the lock file anew, which gives the three holders below a handle of their own.
  // It throws because a gtest ASSERT_ returns without a value and so cannot stand in a lambda that
  // returns one.
  const auto handle = [&] {
    std::optional<system_file::FolderLockFile> opened =
        system_file::OpenFolderLock(Utf8OfPath(folder.Path()), system_file::LockFileUse::kWrite);
    if (!opened) throw std::runtime_error("cannot open the folder's lock");
    return std::move(opened->file);
  };
  const SystemHandle reader = handle();
  const SystemHandle secondReader = handle();
  const SystemHandle writer = handle();
  ASSERT_TRUE(system_file::TryLockFolder(reader, LockKind::kShared));
  EXPECT_TRUE(system_file::TryLockFolder(secondReader, LockKind::kShared));
  // Cleared so that the EWOULDBLOCK checked below comes from this attempt.
  errno = 0;
  EXPECT_FALSE(system_file::TryLockFolder(writer, LockKind::kExclusive));
  EXPECT_EQ(errno, EWOULDBLOCK);
  system_file::UnlockFolder(reader);
  EXPECT_FALSE(system_file::TryLockFolder(writer, LockKind::kExclusive)) << "one reader still holds it";
  system_file::UnlockFolder(secondReader);
  ASSERT_TRUE(system_file::TryLockFolder(writer, LockKind::kExclusive));
  EXPECT_FALSE(system_file::TryLockFolder(reader, LockKind::kShared));
  system_file::UnlockFolder(writer);
  EXPECT_TRUE(system_file::TryLockFolder(reader, LockKind::kShared));
}

// The held lock belongs to this same process, yet it blocks the calls below, since they lock
// through other handles. The read is refused as well as the write: a reader does not fall back to
// reading without the lock.
TEST_F(WindowsFiles, AHeldLockIsGivenUpOnAfterTheWaitAndNothingChanges) {
  const ShortLockWait shortWait;
  const HeldFolderLock held(Utf8OfPath(folder.Path()));
  ScreenRecordBytes record{};
  ScreenFileFailure failure;
  EXPECT_FALSE(ReadScreenRecord(file, 2, record, &failure));
  EXPECT_EQ(failure.kind, Kind::kFileInUse);
  EXPECT_FALSE(WriteScreenRecord(file, 2, AsRecord(kNew), &failure));
  EXPECT_EQ(failure.kind, Kind::kFileInUse);
  EXPECT_EQ(failure.reason, "in use by another program");
  EXPECT_EQ(ReadBytes(file), Concatenated(kThree));
  // The folder's lock comes before the journal, so a write that gives up waiting leaves nothing to
  // roll back.
  EXPECT_FALSE(fs::exists(PathOfUtf8(journal)));
}

TEST_F(WindowsFiles, ALockLetGoWithinTheWaitIsTaken) {
  // An optional lets the other thread end the lock early with reset(), while the write below is
  // still waiting.
  std::optional<HeldFolderLock> held(std::in_place, Utf8OfPath(folder.Path()));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    held.reset();
  });
  ScreenFileFailure failure;
  // EXPECT rather than ASSERT: returning before join() would destroy a joinable thread, which ends
  // the program through std::terminate.
  EXPECT_TRUE(WriteScreenRecord(file, 2, AsRecord(kNew), &failure)) << failure.reason;
  release.join();
  EXPECT_EQ(ReadBytes(file), Concatenated({kThree[0], kNew, kThree[2]}));
}

TEST_F(WindowsFiles, AFileLockedForWritingRefusesASecondLockButNoReader) {
  const std::optional<FileHandle> editor = FileHandle::OpenForReadingAndWriting(file);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->LockForWriting());
  const std::optional<FileHandle> second = FileHandle::OpenForReadingAndWriting(file);
  ASSERT_TRUE(second);
  FileFailure why;
  EXPECT_FALSE(second->LockForWriting(&why));
  EXPECT_TRUE(why.InUse());
  EXPECT_TRUE(second->LockedElsewhere());
  // The lock stands past the file's end: its bytes stay readable and writable through others.
  std::vector<std::uint8_t> first(kScreenRecordSize);
  EXPECT_EQ(second->ReadAt(0, first), first.size());
  EXPECT_EQ(RecordBytes(first.begin(), first.end()), kThree[0]);
  // The write goes through although this handle was refused the lock, so the lock holds off just
  // those who ask for it first.
  EXPECT_TRUE(second->WriteAt(0, kNew));
  EXPECT_EQ(EntryOf(ReadBytes(file), 1), kNew);
}

// A name whose journal stays beside it when a write is stopped after its record, then rolled back.
void ExpectCrashedWriteRolledBack(const std::string& file) {
  struct Stopped {};
  // The throw leaves the write where kNew is in the file and the journal is not yet removed, as a
  // crash there would. The file has to hold kThree beforehand, since entry 2 is checked against
  // it.
  SetWriteStepObserver([](WriteStep step) {
    if (step == WriteStep::kRecordWritten) throw Stopped();
  });
  EXPECT_THROW(WriteScreenRecord(file, 2, AsRecord(kNew)), Stopped);
  // The observer outlasts this function, so it is cleared, or a later write would be stopped too.
  SetWriteStepObserver({});
  EXPECT_TRUE(fs::exists(PathOfUtf8(file + kJournalSuffix)));
  ScreenRecordBytes record{};
  ScreenFileFailure failure;
  // Reading is what rolls back: it finds the journal, restores "Two" and removes the journal
  // before it gives the record.
  EXPECT_TRUE(ReadScreenRecord(file, 2, record, &failure)) << failure.reason;
  EXPECT_EQ(RecordBytes(record.begin(), record.end()), kThree[1]);
  EXPECT_FALSE(fs::exists(PathOfUtf8(file + kJournalSuffix)));
}

TEST_F(WindowsFiles, UTF8NamesReachTheWideCallsWhole) {
  // The literal is split after \x89 because a hex escape takes every hex digit that follows, and
  // the c of "cran" is one. The name mixes characters of one to four UTF-8 bytes; the last becomes
  // a surrogate pair in UTF-16.
  const std::string name =
      "\xC3\x89"
      "cran-\xC3\x9F-\xE6\x97\xA5\xE6\x9C\xAC-\xF0\x9F\x98\x80.dat";  // Écran-ß-日本-😀
  const std::string subfolder = folder / "Dossier-\xC3\xA9";
  ASSERT_TRUE(fs::create_directory(PathOfUtf8(subfolder)));
  const std::string named = Utf8OfPath(PathOfUtf8(subfolder) / PathOfUtf8(name));
  ASSERT_TRUE(AppendScreenRecords(
      named, std::vector<ScreenRecordBytes>{AsRecord(kThree[0]), AsRecord(kThree[1]), AsRecord(kThree[2])}));
  std::vector<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(PathOfUtf8(subfolder))) {
    names.push_back(entry.path().filename().wstring());
  }
  // A directory is listed in no set order. Sorted, the lock comes first, as s (0x73) is below É
  // (0xC9).
  std::ranges::sort(names);
  EXPECT_EQ(names, std::vector<std::wstring>({L"screentools.lock", L"\u00C9cran-\u00DF-\u65E5\u672C-\U0001F600.dat"}));
  EXPECT_EQ(ReadBytes(named), Concatenated(kThree));
  ExpectCrashedWriteRolledBack(named);
}

TEST_F(WindowsFiles, PathsPastMaxPathAreWrittenAndRecovered) {
  // std::filesystem takes a long path only in the long form, and walks no folder of one.
  const auto longForm = [](const std::string& path) { return L"\\\\?\\" + PathOfUtf8(path).wstring(); };
  std::vector<std::string> folders = {Utf8OfPath(folder.Path())};
  for (const char letter : {'a', 'b', 'c'}) {
    // Each round adds 101 characters, 303 in all, which passes MAX_PATH (260) wherever the scratch
    // folder is.
    folders.push_back(folders.back() + "\\" + std::string(100, letter));
    ASSERT_TRUE(fs::create_directory(longForm(folders.back())));
  }
  const std::string deep = folders.back();
  const std::string longFile = deep + "\\worlds.dat";
  ASSERT_GT(longFile.size(), std::size_t{MAX_PATH});
  std::vector<ScreenRecordBytes> records;
  records.reserve(kThree.size());
  for (const RecordBytes& record : kThree) records.push_back(AsRecord(record));
  // The calls under test get the plain path without the prefix, so the file layer has to cope with
  // the length itself.
  ScreenFileFailure failure;
  ASSERT_TRUE(AppendScreenRecords(longFile, records, &failure)) << failure.reason;
  ExpectCrashedWriteRolledBack(longFile);
  FileFailure why;
  EXPECT_TRUE(RenameFile(longFile, deep + "\\renamed.dat", &why)) << why.Reason();
  EXPECT_TRUE(RemoveFile(deep + "\\renamed.dat", &why)) << why.Reason();
  // Only the folder's lock is left in it, and the folders go empty.
  EXPECT_TRUE(fs::remove(longForm(deep + "\\screentools.lock")));
  // Deepest first, as remove takes a folder only when it is empty: indexes 3, 2, 1. Index 0 is the
  // scratch folder itself, which is left to its owner.
  for (std::size_t depth = folders.size() - 1; depth > 0; --depth) EXPECT_TRUE(fs::remove(longForm(folders[depth])));
}

}  // namespace
