// The entry list on what only POSIX puts at a file's or a journal's name: a pipe, a symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "entry_list_fixture.h"
#include "files/record_journal.h"
#include "testsupport/held_folder_lock.h"

namespace {

TEST_F(EntryListTest, AJournalThatIsALinkIsShownInAMessageBoxAndCancels) {
  const RefusalCase cases[] = {
      {"a journal that is a link",
       [&] {
         std::filesystem::create_symlink(folder / "elsewhere", file + kJournalSuffix);
         return std::optional<HeldFolderLock>();
       },
       "UNTRUSTED JOURNAL (A SYMBOLIC LINK): screens.dat-journal"},
  };
  ExpectRefused(cases);
}

TEST_F(EntryListTest, APipeFailsLikeAMissingFileWithoutWaiting) {
  file = folder / "pipe";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(Choose(true), 0);
}

}  // namespace
