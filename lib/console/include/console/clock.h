#pragma once
// Clock ticks, delays and pseudo-random numbers.

#include <cstdint>

inline constexpr double kTicksPerSecond = 18.2;

// Ticks since the console started, 18.2 a second.
std::int32_t ClockTicks();
// Milliseconds since the console started.
std::int64_t ClockMs();
// Waits that many milliseconds; 0 returns at once.
void DelayMs(int milliseconds);
// Pseudo-random number 0-32767.
int Random();
void SeedRandom(std::uint16_t seed);
