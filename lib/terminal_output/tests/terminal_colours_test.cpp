#include "terminal_output/terminal_colours.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <optional>

namespace {

TEST(NearestPcColour, ExactPaletteColoursMapToThemselves) {
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(NearestPcColour(kVgaPalette[static_cast<std::size_t>(pc)]), pc);
}

TEST(NearestPcColour, OtherColoursGoToTheClosest) {
  EXPECT_EQ(NearestPcColour({200, 10, 10}), 4);          // a red
  EXPECT_EQ(NearestPcColour({250, 250, 90}), 14);        // a yellow
  EXPECT_EQ(NearestPcColour({255, 255, 255}, 8), 7);     // white as a background is light grey
  EXPECT_EQ(NearestPcColour({0x55, 0x55, 0xFF}, 8), 1);  // light blue as a background is blue
}

TEST(XtermColour, PaletteCubeAndGreys) {
  EXPECT_EQ(XtermColour(1), (Rgb{0xAA, 0, 0}));         // ANSI red
  EXPECT_EQ(XtermColour(12), (Rgb{0x55, 0x55, 0xFF}));  // ANSI bright blue
  EXPECT_EQ(XtermColour(196), (Rgb{255, 0, 0}));
  EXPECT_EQ(XtermColour(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(XtermColour(232), (Rgb{8, 8, 8}));
  EXPECT_EQ(XtermColour(255), (Rgb{238, 238, 238}));
}

TEST(AttributeSgr, ChangesOnlyWhatDiffers) {
  EXPECT_EQ(AttributeSgr(0x07, 0x07, ColourMode::kAnsi), "");
  EXPECT_EQ(AttributeSgr(0x0F, 0x07, ColourMode::kAnsi), "\x1b[97m");
  EXPECT_EQ(AttributeSgr(0x47, 0x07, ColourMode::kAnsi), "\x1b[41m");
  EXPECT_EQ(AttributeSgr(0x87, 0x07, ColourMode::kAnsi), "\x1b[5m");
  EXPECT_EQ(AttributeSgr(0x01, 0x84, ColourMode::kAnsi), "\x1b[34;25m");
  EXPECT_EQ(AttributeSgr(0x11, 0x84, ColourMode::kAnsi), "\x1b[34;44;25m");
}

// A terminal of 8 colours shows the bright foregrounds as bold, and drops the bold for the dark
// ones.
TEST(AttributeSgr, EightColoursGiveTheBrightForegroundsAsBold) {
  EXPECT_EQ(AttributeSgr(0x1E, std::nullopt, ColourMode::kEightColours), "\x1b[0;33;1;44m");
  EXPECT_EQ(AttributeSgr(0x0F, 0x07, ColourMode::kEightColours), "\x1b[1m");
  EXPECT_EQ(AttributeSgr(0x06, 0x0E, ColourMode::kEightColours), "\x1b[22m");
  EXPECT_EQ(AttributeSgr(0x01, 0x0E, ColourMode::kEightColours), "\x1b[34;22m");
  EXPECT_EQ(AttributeSgr(0x09, 0x0E, ColourMode::kEightColours), "\x1b[34m");
  EXPECT_EQ(AttributeSgr(0x08, 0x07, ColourMode::kEightColours), "\x1b[30;1m");
}

}  // namespace
