/*
 * Polls and reads the active backend's keyboard buffer, pumping input before each look;
 * ReadKeyWord waits until a word arrives.
 */
#include "console/keyboard.h"
#include <cstdint>

#include "console/backend.h"

bool KeyWaiting() {
  ConsoleBackend& backend = ActiveBackend();
  backend.PumpInput();
  return !backend.Keyboard().Empty();
}

std::uint16_t ReadKeyWord() {
  ConsoleBackend& backend = ActiveBackend();
  while (!KeyWaiting()) backend.WaitForInput(kNoDeadline);
  return backend.Keyboard().Pop();
}
