// The program where POSIX has what Windows has not: symbolic links, and drive letters that stand
// for the places the drive table names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "files/record_journal.h"
#include "testsupport/file_bytes.h"
#include "testsupport/read_only_folder.h"
#include "testsupport/screen_files.h"
#include "transfer_program_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(TransferProgramTest, WithoutATerminalAJournalThatIsALinkIsSaidAndNothingCopied) {
  const std::string journal = destination + kJournalSuffix;
  const SaidCase cases[] = {
      {"a journal that is a link",
       [&] {
         fs::create_symlink(folder / "elsewhere", journal);
         return std::optional<HeldFolderLock>();
       },
       "screenxfer: UNTRUSTED JOURNAL: " + destination + ": journal " + journal + " not used: a symbolic link\n"},
  };
  ExpectSaidAndNothingCopied(cases);
}

// The destination is writable; the folder, where the journal would go, is not, and is named.
TEST_F(TransferProgramTest, WithoutATerminalACopyIntoAReadOnlyFolderNamesTheFolder) {
  fs::create_directory(folder / "ro");
  const std::string inside = (folder.Path() / "ro" / "dst.dat").string();
  WriteScreenFile(inside, destinationRecords);
  const ReadOnlyFolder readOnly(folder / "ro");
  if (readOnly.Error() == 0) GTEST_SKIP() << readOnly.WhyNot();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({source, inside, "-sE", "1", "-dE", "0"}), kExitNothingCopied);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "screenxfer: UNABLE TO WRITE DESTINATION FILE: " + inside + ": cannot write in the folder " +
                fs::canonical(folder / "ro").string() + ": " + std::strerror(readOnly.Error()) + "\n");
  EXPECT_EQ(ReadBytes(inside), Concatenated(destinationRecords));
}

TEST_F(TransferProgramTest, CommandLineNamesWrittenThePcWayAreTranslated) {
  setenv("SCREENXFER_DRIVES", ("C=" + folder.Path().string()).c_str(), 1);  // the fixture puts it back

  EXPECT_EQ(Run({"C:\\SRC.DAT", "c:\\dst.dat", "-sE", "2", "-dE", "1"}), kExitCopied);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 1), sourceRecords[1]);

  // A letter that stands for no place: the open fails, and no file of that name appears.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({source, "E:\\x.dat", "-sE", "1", "-dE", "0"}), kExitNothingCopied);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "screenxfer: UNABLE TO OPEN DESTINATION FILE: E:\\x.dat: no place is set up for that drive letter\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "E:\\x.dat"));
}

}  // namespace
