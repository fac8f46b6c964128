/*
 * Checks ParseDecimal against tables of texts, first at its full 32 bits and then cut to 16.
 */
#include "util/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The twenty nines are 10^20 - 1, far beyond 64 bits, and still give their exact low 32 bits.
TEST(ParseDecimal, ReadsLikeTheCLibraryAndKeepsTheLow32Bits) {
  const std::vector<std::pair<std::string_view, std::int32_t>> cases = {
      {"", 0},
      {"0", 0},
      {"000123", 123},
      {" \t\n42", 42},
      {"-17x", -17},
      {"+", 0},
      {"--5", 0},
      {"12 34", 12},
      {"999999999", 999'999'999},
      {"2147483648", -2147483647 - 1},
      {"4294967297", 1},
      {"-4294967295", 1},
      {"99999999999999999999", static_cast<std::int32_t>(1661992959)},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimal(text), value) << '"' << text << '"';
}

// 70000 less 65536 leaves 4464; 32768 sets the top bit of 16 and turns negative.
TEST(ParseDecimal, NarrowerFieldsKeepTheLow16BitsOfTheExactValue) {
  const std::vector<std::pair<std::string_view, std::int16_t>> cases = {
      {"32767", 32767}, {"32768", -32768}, {"-32769", 32767},
      {"65537", 1},     {"70000", 4464},   {"99999999999999999999", -1},  // 10^20 is a multiple of 2^16
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(static_cast<std::int16_t>(ParseDecimal(text)), value) << '"' << text << '"';
  }
}

}  // namespace
