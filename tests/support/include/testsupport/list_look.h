#pragma once
// An entry list takes nothing that arrives in its first 300 ms for a choice: such input was sent
// before the user could see the list. A person looks first, and so do the runs on a terminal.

#include <chrono>
#include <string_view>
#include <thread>

#include "e2e/pty_terminal.h"

inline constexpr std::chrono::milliseconds kListLookTime{400};

// Waits until the text shows, then as long as a person looks before answering.
inline bool WaitToAnswer(PtyTerminal& terminal, std::string_view shows) {
  if (!terminal.WaitForText(shows)) return false;
  std::this_thread::sleep_for(kListLookTime);
  return true;
}
