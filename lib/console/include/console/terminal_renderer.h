#pragma once
// Turns one picture of the 80x25 screen into the fewest bytes that show it on a terminal whose
// picture is the one rendered before.

#include <optional>
#include <string>

#include "console/backend.h"
#include "console/terminal_colours.h"

// What a person should see: the cells with the pointer drawn, and the text cursor.
struct TerminalFrame {
  ScreenBuffer cells{};
  bool cursorVisible = false;
  int cursorColumn = 1;  // 1-based
  int cursorRow = 1;
  friend bool operator==(const TerminalFrame&, const TerminalFrame&) = default;
};

// The frame of a console: like the PC driver's text pointer, the cell under a shown pointer has
// its attribute XOR 0x77.
TerminalFrame VisibleFrame(const ScreenModel& screen, const MouseDriver& mouse);

// The UTF-8 bytes of a code page 437 byte (0 shows as a blank).
std::string GlyphUtf8(std::uint8_t character);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode) : mode_(mode) {}

  // The bytes that change the terminal's picture into the frame; empty when nothing changed.
  // Expects autowrap off, so that the last column never scrolls.
  std::string Render(const TerminalFrame& frame);
  // The terminal's picture, colours and cursor are unknown (at start, after a resize or a
  // resume): the next Render writes every cell.
  void Invalidate();

 private:
  void MoveTo(std::string& out, const TerminalFrame& frame, int column, int row);
  void WriteCell(std::string& out, const TerminalFrame& frame, int column, int row);

  ColourMode mode_;
  std::optional<TerminalFrame> shown_;
  std::optional<std::uint8_t> attribute_;  // the terminal's current colours
  std::optional<int> column_;              // the terminal's cursor, when known
  std::optional<int> row_;
  std::optional<bool> cursorShown_;
};
