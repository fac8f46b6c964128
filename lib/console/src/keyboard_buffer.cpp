/*
 * Holds key words in a fixed ring: Push drops words when full, and Pop needs a non-empty buffer.
 */
#include "console/keyboard_buffer.h"
#include <cstdint>

void KeyboardBuffer::Push(std::uint16_t word) {
  if (count_ == kCapacity) return;
  words_[(first_ + count_) % kCapacity] = word;
  ++count_;
}

std::uint16_t KeyboardBuffer::Pop() {
  const std::uint16_t word = words_[first_];
  first_ = (first_ + 1) % kCapacity;
  --count_;
  return word;
}
