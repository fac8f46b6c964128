// screenart beside symbolic links that other programs leave: a journal that is one, and a screen
// file's name that leads to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screenart_beside_others.h"
#include "screenart_run.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ScreenartBesideOthers, AJournalThatIsALinkEndsEveryCommandAndStays) {
  const std::string elsewhere = folder / "elsewhere";
  fs::create_symlink(elsewhere, journal);
  ExpectEveryCommandFails("journal " + journal + " not used: a symbolic link");
  EXPECT_EQ(fs::read_symlink(journal), elsewhere);
}

TEST_F(ScreenartBesideOthers, AnImportIntoALinkToNothingIsRefusedAndTheLinkStays) {
  const std::string link = folder / "usb.dat";
  const std::string target = folder / "usb/worlds.dat";
  fs::create_symlink(target, link);
  const Outcome run = Screenart({"import", link, "0", art});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: cannot write the screen file: " + link + ": a symbolic link to " + target +
                         ", which does not exist\n");
  EXPECT_EQ(fs::read_symlink(link), target);
}

}  // namespace
