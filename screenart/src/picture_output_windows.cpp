#include <windows.h>

#include <cstddef>
#include <iostream>
#include <ostream>
#include <span>
#include <string>

#include "art_picture.h"
#include "console/cp437.h"
#include "picture_output.h"
#include "util/utf8.h"

namespace {

// The console's attribute bits are the PC's; it has no blinking, so a blinking cell shows steady.
WORD Attribute(const ArtCell& cell) { return static_cast<WORD>(cell.foreground | (cell.background << 4)); }

std::span<const ArtCell> Row(const ArtPicture& picture, int row) {
  return std::span(picture.Cells()).subspan(static_cast<std::size_t>(row) * kArtColumns, kArtColumns);
}

bool WriteToConsole(HANDLE console, const ArtPicture& picture) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (GetConsoleScreenBufferInfo(console, &before) == 0) return false;
  bool written = true;
  for (int row = 0; row < kArtRows && written; ++row) {
    const std::span<const ArtCell> cells = Row(picture, row);
    for (std::size_t run = 0; run < cells.size() && written;) {
      std::size_t end = run;
      std::wstring text;
      for (; end < cells.size() && Attribute(cells[end]) == Attribute(cells[run]); ++end) {
        text += static_cast<wchar_t>(Cp437ToUnicode(cells[end].character));
      }
      DWORD count = 0;
      written = SetConsoleTextAttribute(console, Attribute(cells[run])) != 0 &&
                WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &count, nullptr) != 0;
      run = end;
    }
    // The user's colours before the line end, so that a scrolling console fills the new row in them.
    // A row as wide as the console has already moved the cursor to the next line.
    CONSOLE_SCREEN_BUFFER_INFO after{};
    written = written && SetConsoleTextAttribute(console, before.wAttributes) != 0 &&
              GetConsoleScreenBufferInfo(console, &after) != 0 &&
              (after.dwCursorPosition.X == 0 || WriteConsoleW(console, L"\n", 1, nullptr, nullptr) != 0);
  }
  SetConsoleTextAttribute(console, before.wAttributes);
  return written;
}

}  // namespace

void WritePicture(const ArtPicture& picture, std::ostream& out) {
  // Colours only where they can show: the standard output on a console; elsewhere the characters.
  if (&out == &std::cout) {
    out.flush();
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode) != 0) {
      if (!WriteToConsole(console, picture)) out.setstate(std::ios::badbit);
      return;
    }
  }
  for (int row = 0; row < kArtRows; ++row) {
    std::string line;
    for (const ArtCell& cell : Row(picture, row)) line += Utf8(Cp437ToUnicode(cell.character));
    out << line << '\n';
  }
}
