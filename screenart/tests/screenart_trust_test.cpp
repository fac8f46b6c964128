// screenart beside other programs and what they leave: a lock kept elsewhere, a creation cut
// short, names that would act on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/file_handle.h"
#include "files/record_journal.h"
#include "screenart_beside_others.h"
#include "screenart_run.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ScreenartBesideOthers, ALockKeptElsewhereEndsEveryCommandAsInUse) {
  const ShortLockWait shortWait;
  const HeldFolderLock held(Utf8OfPath(folder.Path()));
  ExpectEveryCommandFails(": in use by another program");
}

TEST_F(ScreenartBesideOthers, AListOfAMissingFileRollsBackItsCreationSoALaterFileStays) {
  // What a crash inside an import into a new file leaves: the file, and the journal naming it.
  const std::string created = folder / "new.dat";
  WriteScreenFile(created, NumberedRecords(1));
  const FileIdentity identity = FileHandle::OpenForReading(created)->Identity().value();
  WriteBytes(created + kJournalSuffix,
             EncodeJournal({.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}, .created = identity}));
  fs::remove(created);  // the torn file, taken away by its user

  const Outcome missing = Screenart({"list", created});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "screenart: " + created + ": no such file\n");
  EXPECT_FALSE(fs::exists(created + kJournalSuffix));

  WriteScreenFile(created, NumberedRecords(2));
  const Outcome listed = Screenart({"list", created});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "1\tEntry 01\n2\tEntry 02\n");
}

// A name that cannot be there: on Windows, which takes no control character in a name, the system
// says why.
TEST_F(ScreenartBesideOthers, NamesAreEchoedWithTheirControlCharactersEscaped) {
  // The folder and its separator, then the name as it is echoed.
  const std::string echoed = folder / "" + "\\x1b]0;owned\\x07.dat";
#ifdef _WIN32
  const std::string said = "cannot open the screen file: " + echoed + ": Invalid argument";
#else
  const std::string said = echoed + ": no such file";
#endif
  const std::string named = folder / "\x1b]0;owned\x07.dat";
  const Outcome run = Screenart({"list", named});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: " + said + "\n");
}

}  // namespace
