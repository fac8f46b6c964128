/*
 * Makes repeatable bytes from seeds and runs commands into string streams.
 */
#include "table_command_fixture.h"

#include <cstddef>
#include <cstdint>
#include <random>

Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

int TableCommandTest::Run(const TableCommand& command) {
  // Emptied first, so tests see only the latest run's text.
  out.str("");
  err.str("");
  return RunTableCommand(command, out, err);
}
