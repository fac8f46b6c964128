/*
 * Reads a stream in chunks of at most 64 KiB until it ends, fails or passes the bound.
 */
#include "program/bounded_input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ios>
#include <istream>

BoundedInput ReadBoundedInput(std::istream& in, std::size_t bound) {
  BoundedInput input;
  std::array<char, 65536> chunk{};
  while (in && input.bytes.size() <= bound) {
    // At most one byte past the bound is asked for: with bound 100 and 100 bytes held, a single
    // further byte tells a full input from a larger one.
    const std::size_t wanted = std::min(chunk.size(), bound + 1 - input.bytes.size());
    in.read(chunk.data(), static_cast<std::streamsize>(wanted));
    input.bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  input.failed = in.bad();
  input.tooLarge = input.bytes.size() > bound;
  if (input.tooLarge) input.bytes.clear();
  return input;
}
