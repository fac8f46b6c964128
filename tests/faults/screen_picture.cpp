/*
 * Reads a terminal into one value that == can compare.
 */
#include "screen_picture.h"

ScreenPicture PictureOf(const PtyTerminal& terminal, int columns, int rows) {
  ScreenPicture picture;
  picture.text = terminal.ScreenText();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const PtyTerminal::CellStyle style = terminal.Style(column, row);
      // Three numbers per cell, row by row: 80x25 gives 6000.
      picture.colours.insert(picture.colours.end(), {style.foreground, style.background, style.blink ? 1 : 0});
    }
  }
  return picture;
}
