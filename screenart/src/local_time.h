#pragma once
// The local calendar time of a moment; each system has its own thread-safe call for it.

#include <ctime>

std::tm LocalTime(std::time_t moment);
