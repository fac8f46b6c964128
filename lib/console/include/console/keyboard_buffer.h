#pragma once
// The keyboard's type-ahead buffer. Bounded, like the PC's: keys beyond it are dropped. A ring,
// so that typing allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>

class KeyboardBuffer {
 public:
  static constexpr std::size_t kCapacity = 256;
  void Push(std::uint16_t word);
  bool Empty() const { return count_ == 0; }
  std::uint16_t Pop();
  void Clear() { count_ = 0; }

 private:
  std::array<std::uint16_t, kCapacity> words_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};
