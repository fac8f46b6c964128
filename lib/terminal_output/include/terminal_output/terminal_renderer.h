#pragma once
// Turns one picture of the 80x25 screen into the fewest bytes that show it on a terminal whose
// picture is the one rendered before.

#include <optional>
#include <string>

#include "console/display_frame.h"
#include "terminal_output/terminal_colours.h"
#include "terminal_output/terminal_glyphs.h"

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode, TerminalGlyphs glyphs = TerminalGlyphs::Utf8())
      : mode_(mode), glyphs_(std::move(glyphs)) {}

  // The bytes that change the terminal's picture into the frame; empty when nothing changed.
  // Expects autowrap off, so that the last column never scrolls. Ends in the normal character set.
  std::string Render(const DisplayFrame& frame);
  // The terminal's picture, colours and cursor are unknown (at start, after a resize or a
  // resume): the next Render writes every cell.
  void Invalidate();
  // The terminal shows `rows` rows of the picture from row `top` (0-based) on its first row;
  // another view than before means the next Render writes every cell.
  void SetView(int top, int rows);

 private:
  void MoveTo(std::string& out, const DisplayFrame& frame, int column, int row);
  void WriteCell(std::string& out, const DisplayFrame& frame, int column, int row);
  void SwitchCharacterSet(std::string& out, bool alternate);
  std::string CursorPosition(int column, int row) const;

  ColourMode mode_;
  TerminalGlyphs glyphs_;
  int viewTop_ = 0;
  int viewRows_ = kScreenRows;
  bool alternate_ = false;  // the terminal is in its alternate character set
  std::optional<DisplayFrame> shown_;
  std::optional<std::uint8_t> attribute_;  // the terminal's current colours
  std::optional<int> column_;              // the terminal's cursor, when known
  std::optional<int> row_;
  std::optional<bool> cursorShown_;
};
