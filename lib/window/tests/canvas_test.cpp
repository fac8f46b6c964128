/*
 * Checks that ShowCanvas copies every cell and leaves the pointer shown, even if it was hidden
 * before.
 */
#include "window/canvas.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>

#include "console/mouse.h"
#include "testsupport/headless_console_test.h"

namespace {

using ShowCanvasTest = HeadlessConsoleTest;

TEST_F(ShowCanvasTest, TheWholeCanvasReachesTheScreenAndThePointerIsShownAgain) {
  FillScreen('s', 0x1F);
  ScreenBuffer canvas{};
  for (std::size_t i = 0; i < canvas.size(); i += 2) {
    // Characters repeat after 251 cells, but the colour then goes up by one, so no two cells match
    // and a misplaced cell would be noticed.
    canvas[i] = static_cast<std::uint8_t>(i / 2 % 251 + 1);
    canvas[i + 1] = static_cast<std::uint8_t>(i / 2 / 251 + 0x10);
  }
  ShowCanvas(canvas);
  EXPECT_EQ(console.Screen().cells, canvas);
  EXPECT_TRUE(console.Mouse().PointerShown());
}

TEST_F(ShowCanvasTest, APointerHiddenBeforeIsShownAfterwards) {
  HideMouse();
  const ScreenBuffer canvas{};
  ShowCanvas(canvas);
  EXPECT_EQ(console.Screen().cells, canvas);
  EXPECT_TRUE(console.Mouse().PointerShown());
}

}  // namespace
