#pragma once
// Text screen services: an 80x25 grid of (character, attribute) cells, 1-based coordinates.

#include <array>
#include <cstdint>
#include <span>

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kCellBytes = 2;
inline constexpr int kScreenBytes = kScreenColumns * kScreenRows * kCellBytes;

// The whole screen, top row first, character then attribute for every cell.
using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;

// Byte offset of a 1-based cell in a ScreenBuffer.
constexpr int CellOffset(int column, int row) {
  return (row - 1) * kScreenColumns * kCellBytes + (column - 1) * kCellBytes;
}

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}

// Copy an inclusive rectangle between the screen and a buffer, row after row, two bytes a cell.
// Cells outside the screen are skipped (their place in the buffer is left alone on a read);
// a buffer too small for the rectangle is never overrun.
void ReadScreenRect(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer);
void WriteScreenRect(int left, int top, int right, int bottom, std::span<const std::uint8_t> buffer);

void SetTextColor(int color);       // 0-15, the foreground bits of the current attribute
void SetTextBackground(int color);  // 0-7, the background bits of the current attribute
void ClearScreen();                 // blanks in the current attribute, cursor to (1, 1)

enum class CursorShape { Hidden, Normal };
void SetCursorShape(CursorShape shape);

void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
