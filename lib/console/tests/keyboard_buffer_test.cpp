#include "console/keyboard_buffer.h"

#include <gtest/gtest.h>
#include <cstdint>

namespace {

// Like the PC's, a full buffer drops the keys typed into it; the keys it holds come out in the
// order typed, across the end of its ring.
TEST(KeyboardBuffer, AFullBufferDropsNewKeysAndKeepsItsOrderRoundTheRing) {
  KeyboardBuffer keyboard;
  for (std::uint16_t word = 0; word < 200; ++word) keyboard.Push(word);
  for (std::uint16_t word = 0; word < 100; ++word) ASSERT_EQ(keyboard.Pop(), word);
  for (std::uint16_t word = 200; word < 400; ++word) keyboard.Push(word);
  std::uint16_t expected = 100;
  while (!keyboard.Empty()) ASSERT_EQ(keyboard.Pop(), expected++);
  EXPECT_EQ(expected, 100 + KeyboardBuffer::kCapacity);
}

TEST(KeyboardBuffer, ClearEmptiesItAndItFillsAgain) {
  KeyboardBuffer keyboard;
  for (std::uint16_t word = 0; word < 300; ++word) keyboard.Push(word);
  keyboard.Clear();
  EXPECT_TRUE(keyboard.Empty());
  keyboard.Push(0x1E61);
  ASSERT_FALSE(keyboard.Empty());
  EXPECT_EQ(keyboard.Pop(), 0x1E61);
  EXPECT_TRUE(keyboard.Empty());
}

}  // namespace
