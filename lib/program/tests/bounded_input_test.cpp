/*
 * Checks ReadBoundedInput on both sides of its limit: input up to the bound comes back unchanged,
 * and a stream without end is dropped soon after passing it.
 */
#include "program/bounded_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// An endless stream of one byte that counts what was taken from it.
class EndlessStream : public std::streambuf {
 public:
  std::size_t taken = 0;

 protected:
  // Offers the same 4096 bytes again at each refill and never reports an end, so only the bound
  // can stop the reader.
  int_type underflow() override {
    setg(buffer_, buffer_, buffer_ + sizeof buffer_);
    taken += sizeof buffer_;
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  char buffer_[4096] = {};
};

TEST(BoundedInput, TakesInputUpToTheBoundWhole) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{99}, std::size_t{100}}) {
    std::istringstream in(std::string(size, 'x'));
    const BoundedInput input = ReadBoundedInput(in, 100);
    EXPECT_FALSE(input.tooLarge) << size;
    EXPECT_FALSE(input.failed);
    EXPECT_EQ(input.bytes, std::string(size, 'x'));
  }
}

TEST(BoundedInput, RefusesEndlessInputOnceItPassesTheBound) {
  EndlessStream endless;
  std::istream in(&endless);
  const BoundedInput input = ReadBoundedInput(in);
  EXPECT_TRUE(input.tooLarge);
  EXPECT_TRUE(input.bytes.empty());
  // The slack is one read chunk of 65536 bytes plus one refill of 4096, since taken grows by whole
  // refills.
  EXPECT_LE(endless.taken, kLargestInput + 65536 + 4096);
}

}  // namespace
