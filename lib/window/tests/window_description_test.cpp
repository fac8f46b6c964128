/*
 * Builds windows from a description with SetUpWindow, draws them with BufferDisplay and checks the
 * canvas cells. A description gives the corners, then colours, frame, shadow and alignment, then
 * the text and whether to save what lies underneath. The fixture fills the canvas with x in 0x07,
 * so that untouched cells can be told from drawn ones.
 */
#include "window/window_description.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/headless_backend.h"

namespace {

class WindowDescriptionTest : public ::testing::Test {
 protected:
  HeadlessBackend console;
  // Refers to console and so must be declared after it; members are destroyed in reverse order, so
  // it also goes first.
  ScopedBackend installed{console};
  ScreenBuffer canvas{};
  Window window;

  void SetUp() override {
    for (std::size_t i = 0; i < canvas.size(); i += 2) {
      canvas[i] = 'x';
      canvas[i + 1] = 0x07;
    }
  }
  std::uint8_t Char(int column, int row) const { return canvas[static_cast<std::size_t>(CellOffset(column, row))]; }
  std::uint8_t Attr(int column, int row) const { return canvas[static_cast<std::size_t>(CellOffset(column, row)) + 1]; }
  std::string Row(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(Char(c, row));
    return text;
  }
};

TEST_F(WindowDescriptionTest, FrameShadowColoursAndCentredTextAsDescribed) {
  SetUpWindow(window, &canvas, {10, 3, 21, 5, {{14, 4}, FrameStyle::kSingle, true}, "OK"});
  window.BufferDisplay();
  EXPECT_EQ(Row(10, 3, 12), std::string("\0\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\0", 12));
  // Twelve columns and two letters: (12 - 2) / 2 = 5, so the text starts at column 15, on the
  // middle one of three rows.
  EXPECT_EQ(Row(15, 4, 2), "OK");
  EXPECT_EQ(Attr(10, 3), 0x4E);
  EXPECT_EQ(Attr(21, 5), 0x4E);
  // The shadow: two columns right, one row below, characters kept.
  EXPECT_EQ(Attr(22, 4), 8);
  EXPECT_EQ(Attr(23, 6), 8);
  EXPECT_EQ(Char(23, 6), 'x');
  EXPECT_EQ(Attr(24, 4), 0x07);
}

TEST_F(WindowDescriptionTest, DoubleFrameAndAPlainLeftAlignedRow) {
  SetUpWindow(window, &canvas, {1, 1, 5, 2, {{0, 7}, FrameStyle::kDouble}});
  window.BufferDisplay();
  EXPECT_EQ(Row(1, 1, 5), std::string("\0\xC9\xCD\xBB\0", 5));
  EXPECT_EQ(Attr(6, 2), 0x07);  // no shadow

  SetUpWindow(window, &canvas, {24, 8, 55, 8, {{14, 3}, FrameStyle::kNone, false, true}, "NAME"});
  window.BufferDisplay();
  // Without a frame, left-aligned text starts one blank column in, at column 25.
  EXPECT_EQ(Row(24, 8, 6), std::string("\0NAME\0", 6));
  EXPECT_EQ(Attr(55, 8), 0x3E);
}

// A window set up again is a new window: nothing of its last use (text, shadow, frame) is left.
TEST_F(WindowDescriptionTest, SettingUpAgainForgetsTheWindowsLastUse) {
  SetUpWindow(window, &canvas, {10, 3, 21, 5, {{14, 4}, FrameStyle::kSingle, true}, "OLD"});
  SetUpWindow(window, &canvas, {30, 3, 41, 5, {{15, 1}}, "NEW"});
  window.BufferDisplay();
  EXPECT_EQ(Row(30, 3, 12), std::string(12, '\0'));
  EXPECT_EQ(Row(30, 4, 12), std::string("\0\0\0\0NEW\0\0\0\0\0", 12));
  EXPECT_EQ(Attr(42, 4), 0x07);
  EXPECT_EQ(Char(10, 3), 'x');
}

TEST_F(WindowDescriptionTest, AWindowThatSavesUnderItPutsTheCanvasBack) {
  // A cell unlike the fill, inside the window, shows that the real contents come back and not just
  // a uniform background.
  canvas[static_cast<std::size_t>(CellOffset(12, 4))] = 'q';
  const ScreenBuffer before = canvas;
  SetUpWindow(window, &canvas, {10, 3, 21, 5, {{0, 7}, FrameStyle::kDouble, true}, {}, true});
  window.BufferDisplay();
  // Guards against a window that draws nothing, for which the comparison after the restore would
  // hold trivially.
  ASSERT_NE(canvas, before);
  window.RestoreWindowToBuffer();
  EXPECT_EQ(canvas, before);
}

TEST_F(WindowDescriptionTest, AWindowThatSavesNothingRestoresNothing) {
  SetUpWindow(window, &canvas, {10, 3, 21, 5, {{0, 7}, FrameStyle::kDouble, true}});
  window.BufferDisplay();
  const ScreenBuffer drawn = canvas;
  window.RestoreWindowToBuffer();
  EXPECT_EQ(canvas, drawn);
}

}  // namespace
