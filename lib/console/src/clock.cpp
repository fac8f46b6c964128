#include "console/clock.h"
#include <cstdint>

#include "console/backend.h"
#include "console_state.h"

// Multiplying before dividing keeps the fraction until the end: 54 ms gives 9828 / 10000 = 0
// ticks, 55 ms gives 10010 / 10000 = 1.
std::int32_t ClockTicks() {
  // 18.2 ticks a second, counted in whole ticks from the start.
  return static_cast<std::int32_t>(ActiveBackend().NowMs() * 182 / 10000);
}

std::int64_t ClockMs() { return ActiveBackend().NowMs(); }

void DelayMs(int milliseconds) {
  if (milliseconds > 0) ActiveBackend().Sleep(milliseconds);
}

int Random() {
  std::uint32_t& state = ActiveConsoleState().randomState;
  // Unsigned arithmetic wraps modulo 2^32. From state 1 the first result is 16838.
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void SeedRandom(std::uint16_t seed) { ActiveConsoleState().randomState = seed; }
