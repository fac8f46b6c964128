#pragma once
// Input that a program takes in whole (a table, an art file, standard input) is refused beyond a
// bound far above any real one, without being read further: a file of a gigabyte must not take
// the memory of one before it is refused.

#include <cstddef>
#include <istream>
#include <string>

inline constexpr std::size_t kLargestInput = std::size_t{16} << 20;
inline constexpr const char* kLargestInputWords = "16 MB";

struct BoundedInput {
  std::string bytes;
  bool tooLarge = false;  // the stream held more than the bound: at most one byte past it was read
  bool failed = false;    // a read failed
};

BoundedInput ReadBoundedInput(std::istream& in, std::size_t bound = kLargestInput);
