// screenart beside other programs and what they leave: a lock kept elsewhere, a journal that is
// not to be trusted, a creation cut short, a link to nothing, names that would act on the terminal.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screenart_program.h"
#include "screenart_run.h"
#include "screenfile/file_handle.h"
#include "screenfile/record_journal.h"
#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

namespace fs = std::filesystem;

class ScreenartBesideOthers : public testing::Test {
 protected:
  ScratchFolder folder;
  ScratchFolder artFolder;
  const std::string screens = folder / "screens.dat";
  const std::string journal = screens + kJournalSuffix;
  const std::string art = artFolder / "gate.ans";

  void SetUp() override {
    WriteScreenFile(screens, NumberedRecords(3));
    WriteBytes(art, {'\x1b', '[', '3', '1', 'm', 'G', 'a', 't', 'e'});
  }
  // Every command on the file fails with status 1 and the message's end, writing nothing.
  void ExpectEveryCommandFails(const std::string& ending) {
    const std::vector<std::uint8_t> before = ReadBytes(screens);
    const std::vector<std::vector<std::string>> commands = {{"list", screens},
                                                            {"export", screens, "1", artFolder / "out.ans"},
                                                            {"import", screens, "2", art},
                                                            {"rename", screens, "1", "Gate"},
                                                            {"remove", screens, "2"},
                                                            {"move", screens, "1", "3"}};
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(command[0]);
      const Outcome run = Screenart(command);
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.err.starts_with("screenart: " + screens + ": ")) << run.err;
      EXPECT_TRUE(run.err.ends_with(ending + "\n")) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(ReadBytes(screens), before);
    }
    EXPECT_FALSE(fs::exists(artFolder / "out.ans"));
  }
};

TEST_F(ScreenartBesideOthers, ALockKeptElsewhereEndsEveryCommandAsInUse) {
  const ShortLockWait shortWait;
  const HeldFolderLock held(folder.Path());
  ExpectEveryCommandFails(": in use by another program");
}

TEST_F(ScreenartBesideOthers, AJournalThatIsALinkEndsEveryCommandAndStays) {
  const std::string elsewhere = folder / "elsewhere";
  fs::create_symlink(elsewhere, journal);
  ExpectEveryCommandFails("journal " + journal + " not used: a symbolic link");
  EXPECT_EQ(fs::read_symlink(journal), elsewhere);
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

TEST_F(ScreenartBesideOthers, AnImportIntoALinkToNothingIsRefusedAndTheLinkStays) {
  const std::string link = folder / "usb.dat";
  const std::string target = folder / "usb/worlds.dat";
  fs::create_symlink(target, link);
  const Outcome run = Screenart({"import", link, "0", art});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "screenart: " + link + ": cannot write it: a symbolic link to " + target + ", which does not exist\n");
  EXPECT_EQ(fs::read_symlink(link), target);
}

TEST_F(ScreenartBesideOthers, NamesAreEchoedWithTheirControlCharactersEscaped) {
  const std::string named = folder / "\x1b]0;owned\x07.dat";
  const Outcome run = Screenart({"list", named});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: " + folder / "\\x1b]0;owned\\x07.dat" + ": no such file\n");
}

}  // namespace
