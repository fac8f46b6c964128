#pragma once
// The picture's rows as the console's cells, and which of them differ from what the console
// shows: only those are written, one WriteConsoleOutputW a row.

#include <windows.h>

#include <array>
#include <bitset>
#include <vector>

#include "console/screen.h"

using ConsoleRow = std::array<CHAR_INFO, kScreenColumns>;

class ConsoleRows {
 public:
  // The picture rows (0-based) from `top`, `count` of them, that differ from the ones written
  // before; afterwards they count as written.
  std::vector<int> Update(const ScreenBuffer& picture, int top, int count);
  const ConsoleRow& Row(int row) const;
  // The console's cells are unknown (at start, after a resize or once it was given away): the
  // next update writes every row.
  void Invalidate() { written_.reset(); }

 private:
  std::array<ConsoleRow, kScreenRows> rows_{};
  std::bitset<kScreenRows> written_;
};
