// The pictures that `make screenshots` writes come from scripts of real dialogs; these checks
// fail when a dialog or a script changes so that a picture no longer shows what the README says.

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <tuple>

#include "itemedit_pictures.h"
#include "sample_drive.h"
#include "screenxfer_pictures.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"

namespace {

// Cell positions count from 1 here, as in CellColours.
std::string CellText(const ScreenModel& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen.cells[CellOffset(column + i, row)]);
  return text;
}

// The whole screen as text, a line a row.
std::string ScreenText(const ScreenModel& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += CellText(screen, 1, row, 80) + "\n";
  return text;
}

using Colours = std::set<std::tuple<int, int, int>>;

// The colours of a cell's pixels in an 8x16 picture.
Colours CellColours(const RgbImage& image, int column, int row) {
  Colours colours;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Cell 67, 7 starts at pixel (67 - 1) * 8 = 528 across and (7 - 1) * 16 = 96 down.
      const Rgb pixel = image.At((column - 1) * 8 + x, (row - 1) * 16 + y);
      colours.insert({pixel.red, pixel.green, pixel.blue});
    }
  }
  return colours;
}

// The expected set for a cell showing exactly these two colours; a blank or solid cell has only
// one and does not match.
Colours Pair(int foreground, int background) {
  Colours colours;
  for (const int colour : {foreground, background}) {
    const Rgb rgb = kVgaPalette[static_cast<std::size_t>(colour)];
    colours.insert({rgb.red, rgb.green, rgb.blue});
  }
  return colours;
}

TEST(PictureScript, EntryListPictureShowsTheScrolledListWithTheClickedEntryAndThePointerOnOk) {
  Shot shot;
  {
    // The inner block ends the drive's life before the checks, so the working directory is back to
    // normal while shot lives on.
    const SampleDrive drive(SAMPLES_DIR);
    shot = EntryListPicture();
  }
  EXPECT_EQ(CellText(shot.screen, 25, 13, 15), "Dungeon Room 16");
  // ASSERT rather than EXPECT, because the next lines dereference the pointer.
  ASSERT_TRUE(shot.pointer.has_value());
  EXPECT_EQ(shot.pointer->column, 66);
  EXPECT_EQ(shot.pointer->row, 6);

  const ScratchFolder folder;
  const std::string path = folder / "entry-list.png";
  WriteScreenPng(shot.screen, shot.pointer, path);
  const RgbImage image = ReadPng(path);
  // 80 columns of 8 pixels by 25 rows of 16, the cell size CellColours relies on.
  ASSERT_EQ(image.Width(), 640);
  ASSERT_EQ(image.Height(), 400);

  struct Cell {
    const char* what;
    int column;
    int row;
    int foreground;
    int background;
  };
  // The pointer's position counts from 0 and cells from 1, so the pointer at 66, 6 covers cell 67,
  // 7. There the button's 14 on 4 turns into 9 on 3: the low three bits of each colour are
  // flipped.
  const Cell cells[] = {
      {"title", 30, 6, 4, 7},
      {"a row", 25, 12, 14, 3},
      {"the highlighted row", 25, 13, 5, 0},
      {"the thumb, a page down", 56, 13, 0, 7},
      {"the down arrow", 56, 16, 14, 1},
      {"the pointer on OK's O, inverted", 67, 7, 9, 3},
      {"OK's K", 68, 7, 14, 4},
  };
  for (const Cell& cell : cells) {
    EXPECT_EQ(CellColours(image, cell.column, cell.row), Pair(cell.foreground, cell.background)) << cell.what;
  }
}

// The README's pictures show the sample files as a user finds them after copying them.
TEST(PictureScript, PicturesShowTheSampleFilesAsTheyAre) {
  const SampleDrive drive(SAMPLES_DIR);
  const std::string browser = ScreenText(FileBrowserPicture().screen);
  EXPECT_NE(browser.find("H:\\world\\"), std::string::npos) << browser;
  for (const char* name : {"ART", "ITEMS", "dungeon.dat", "towns.dat", "worlds.dat"}) {
    EXPECT_NE(browser.find(name), std::string::npos) << name << " missing in\n" << browser;
  }
  EXPECT_EQ(browser.find("BACKUP"), std::string::npos) << browser;

  drive.Enter("items");
  const std::string form = ScreenText(ItemFormPicture().screen);
  EXPECT_NE(form.find("Item Number: 01"), std::string::npos) << form;
  EXPECT_NE(form.find("Short Sword"), std::string::npos) << form;
}

}  // namespace
