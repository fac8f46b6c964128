/*
 * Builds the bytes that take a terminal from the frame rendered last to the next one. Render
 * compares the rows in the view with shown_ and hands each differing cell to WriteCell, which
 * moves, sets colours and picks the character set before the glyph. What the terminal is believed
 * to hold lives in the members, so output must reach it whole and in order. After anything else
 * has drawn there, Invalidate must come before the next Render.
 */
#include "terminal_output/terminal_renderer.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::uint8_t CharacterAt(const DisplayFrame& frame, int column, int row) {
  return frame.cells[static_cast<std::size_t>(CellOffset(column, row))];
}

std::uint8_t AttributeAt(const DisplayFrame& frame, int column, int row) {
  return frame.cells[static_cast<std::size_t>(CellOffset(column, row)) + 1];
}

bool SameCell(const DisplayFrame& a, const DisplayFrame& b, int column, int row) {
  const auto offset = static_cast<std::size_t>(CellOffset(column, row));
  return a.cells[offset] == b.cells[offset] && a.cells[offset + 1] == b.cells[offset + 1];
}

}  // namespace

// Rows count from 1 in the picture, so with viewTop_ 1 row 25 becomes terminal row 24. Column 1 is
// the terminal's default and is left out.
std::string TerminalRenderer::CursorPosition(int column, int row) const {
  const int terminalRow = row - viewTop_;
  if (column == 1) return "\x1b[" + std::to_string(terminalRow) + "H";
  return "\x1b[" + std::to_string(terminalRow) + ";" + std::to_string(column) + "H";
}

// A new view puts every row elsewhere, so nothing remembered holds any more.
void TerminalRenderer::SetView(int top, int rows) {
  if (top == viewTop_ && rows == viewRows_) return;
  viewTop_ = top;
  viewRows_ = rows;
  Invalidate();
}

void TerminalRenderer::SwitchCharacterSet(std::string& out, bool alternate) {
  if (alternate == alternate_) return;
  out += alternate ? glyphs_.AlternateOn() : glyphs_.AlternateOff();
  alternate_ = alternate;
}

// alternate_ needs no reset here: Render sets it after Setup when shown_ is empty.
void TerminalRenderer::Invalidate() {
  shown_.reset();
  attribute_.reset();
  column_.reset();
  row_.reset();
  cursorShown_.reset();
}

void TerminalRenderer::MoveTo(std::string& out, const DisplayFrame& frame, int column, int row) {
  if (column_ && row_ == row && *column_ == column) return;
  std::string best = CursorPosition(column, row);
  if (column_ && row_ == row && *column_ < column) {
    // Forward on the same row: a relative move, or writing the unchanged cells again when
    // they are shorter and need no change of colour.
    const std::string forward = "\x1b[" + std::to_string(column - *column_) + "C";
    if (forward.size() < best.size()) best = forward;
    std::string again;
    // Render goes left to right, so the cells passed over already match the frame. From column 11
    // to 12, one blank beats the four bytes of a relative move.
    for (int c = *column_; c < column && again.size() < best.size(); ++c) {
      const std::uint8_t character = CharacterAt(frame, c, row);
      if (AttributeAt(frame, c, row) != attribute_ || glyphs_.Alternate(character) != alternate_) {
        again = best;
        break;
      }
      again += glyphs_.Bytes(character);
    }
    if (again.size() < best.size()) best = again;
  } else if (column == 1 && row_ == row - 1) {
    // Needs the row alone, so it works even when column_ is unknown.
    best = "\r\n";
  }
  out += best;
  column_ = column;
  row_ = row;
}

void TerminalRenderer::WriteCell(std::string& out, const DisplayFrame& frame, int column, int row) {
  // The move comes first, since it may write cells again in the old attribute.
  MoveTo(out, frame, column, row);
  const std::uint8_t attribute = AttributeAt(frame, column, row);
  out += AttributeSgr(attribute, attribute_, mode_);
  attribute_ = attribute;
  const std::uint8_t character = CharacterAt(frame, column, row);
  SwitchCharacterSet(out, glyphs_.Alternate(character));
  out += glyphs_.Bytes(character);
  // Without autowrap the cursor stays in the last column of the terminal, which may be wider.
  if (column == kScreenColumns) {
    column_.reset();
  } else {
    column_ = column + 1;
  }
}

std::string TerminalRenderer::Render(const DisplayFrame& frame) {
  std::string out;
  if (!shown_) {
    out += glyphs_.Setup();
    alternate_ = false;
  }
  for (int row = viewTop_ + 1; row <= viewTop_ + viewRows_; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!shown_ || !SameCell(*shown_, frame, column, row)) WriteCell(out, frame, column, row);
    }
  }
  // Otherwise text written after this frame could come out as line glyphs.
  SwitchCharacterSet(out, false);
  const bool cursorInView = frame.cursorRow > viewTop_ && frame.cursorRow <= viewTop_ + viewRows_;
  if (frame.cursorVisible && cursorInView) {
    MoveTo(out, frame, frame.cursorColumn, frame.cursorRow);
    // An unknown state differs from both true and false, so a first frame states the cursor either
    // way.
    if (cursorShown_ != true) out += "\x1b[?25h";
  } else if (cursorShown_ != false) {
    out += "\x1b[?25l";
  }
  cursorShown_ = frame.cursorVisible && cursorInView;
  shown_ = frame;
  return out;
}
