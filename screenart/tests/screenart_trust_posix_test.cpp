// screenart beside symbolic links that other programs leave: a journal that is one, a screen
// file's name that leads to nothing, and a folder of exports swapped for one part way.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "screenart_beside_others.h"
#include "screenart_run.h"
#include "swap_before.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ScreenartBesideOthers, AJournalThatIsALinkEndsEveryCommandAndStays) {
  // Nothing is created at this path, so the link dangles; read_symlink below reads the link itself
  // and needs no target.
  const std::string elsewhere = folder / "elsewhere";
  fs::create_symlink(elsewhere, journal);
  ExpectEveryCommandFails("journal " + journal + " not used: a symbolic link");
  EXPECT_EQ(fs::read_symlink(journal), elsewhere);
}

TEST_F(ScreenartBesideOthers, AnImportIntoALinkToNothingIsRefusedAndTheLinkStays) {
  const std::string link = folder / "usb.dat";
  const std::string target = folder / "usb/worlds.dat";
  // Neither the usb folder nor the file in it exists, so an import that followed the link would
  // have nothing to open.
  fs::create_symlink(target, link);
  const Outcome run = Screenart({"import", link, "0", art});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: cannot write the screen file: " + link + ": a symbolic link to " + target +
                         ", which does not exist\n");
  EXPECT_EQ(fs::read_symlink(link), target);
}

TEST_F(ScreenartBesideOthers, AnExportOfAllEntriesStaysInTheFolderItOpenedWhenItBecomesALink) {
  const fs::path pictures = folder.Path() / "pictures";
  const fs::path moved = folder.Path() / "moved";
  const fs::path outside = folder.Path() / "outside";
  fs::create_directory(pictures);
  fs::create_directory(outside);
  SwapBefore swap(FileOperationKind::kCreate, ".new", [&] {
    // The rename has to come first: it frees the name pictures for the link, while the folder
    // itself lives on as moved.
    fs::rename(pictures, moved);
    fs::create_directory_symlink(outside, pictures);
  });
  const Outcome run = Screenart({"export", screens, "all", pictures.string(), "-format", "bin"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Only the callback makes moved, so without the swap the directory_iterator below would throw.
  ASSERT_TRUE(swap.swapped);
  // A file created through the path pictures after the swap would land here.
  EXPECT_TRUE(fs::is_empty(outside));
  // Counts whatever the folder holds, so a leftover .new file would also break the 3.
  EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator()), 3);
}

}  // namespace
