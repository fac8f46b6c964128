#pragma once
// What the console services keep for the whole run, beside the backend rather than in it: the
// mouse layer's view of the driver, the event poller's pacing of a held button, and the
// pseudo-random numbers. Every installed backend has its own (see ScopedBackend), so each test's
// console starts afresh.

#include <cstdint>
#include <limits>

struct ConsoleState {
  struct MouseLayer {
    bool mousePresent = false;
    bool pointerShown = false;
    std::uint8_t cellWidth = 8;
    std::uint8_t cellHeight = 8;
  };
  MouseLayer mouseLayer;
  // When the event poller last reported a held button (its clock), to pace the repeats.
  std::int64_t heldReportedAtMs = std::numeric_limits<std::int64_t>::min();
  std::uint32_t randomState = 1;
};

// The state of the installed backend (ActiveBackend's).
ConsoleState& ActiveConsoleState();
