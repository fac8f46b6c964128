/*
 * Pins down ShowsBefore as a strict order of names in either letter case. A table gives pairs in
 * their expected order and asks about both directions, so a comparison that answers yes both ways
 * fails too. A second test sets names against themselves.
 */
#include "name_order.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
  const char* first;
  const char* second;
  LetterCase letterCase;
};

// Each pair in the order the lists show it, with the reason; the reverse must not hold.
TEST(ShowsBefore, OrdersByTheShownBytesThenByTheRealOnes) {
  // A case reads as first before second. "Ab" and "aB" both show as "AB" in upper case, so the
  // real bytes decide: 'A' (0x41) comes before 'a' (0x61).
  const struct {
    const char* why;
    Pair pair;
  } cases[] = {
      // '_' is 0x5F: after the upper-case letters, before the lower-case ones.
      {"upper case: B before _X", {"b", "_x", LetterCase::kUpper}},
      {"upper case, already upper: B before _X", {"B", "_X", LetterCase::kUpper}},
      {"lower case: _x before b", {"_x", "b", LetterCase::kLower}},
      {"lower case, real upper: _X before B", {"_X", "B", LetterCase::kLower}},
      {"'.' and '..' before any letter", {".", "..", LetterCase::kUpper}},
      {"'..' before a name", {"..", "A", LetterCase::kUpper}},
      {"a shorter name before its longer forms", {"AB", "ABC", LetterCase::kUpper}},
      {"names that show alike by their real bytes", {"Ab", "aB", LetterCase::kUpper}},
      {"the same glyphs, real bytes in the other case", {"Ab", "aB", LetterCase::kLower}},
      {"a digit before a letter", {"9", "a", LetterCase::kLower}},
      {"E before e acute, whose glyph (0x82) has no upper case", {"e", "\xC3\xA9", LetterCase::kUpper}},
      {"no glyph (0xB1) after e acute (0x82)", {"\xC3\xA9", "\xE2\x82\xAC", LetterCase::kLower}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(ShowsBefore(c.pair.first, c.pair.second, c.pair.letterCase));
    EXPECT_FALSE(ShowsBefore(c.pair.second, c.pair.first, c.pair.letterCase));
  }
}

TEST(ShowsBefore, ANameIsNotBeforeItself) {
  // Sorting relies on equal names comparing false, also for an empty name and for a byte that is
  // not UTF-8.
  for (const char* name : {"", "_X", "\xE9", "Ab"}) {
    EXPECT_FALSE(ShowsBefore(name, name, LetterCase::kUpper)) << name;
    EXPECT_FALSE(ShowsBefore(name, name, LetterCase::kLower)) << name;
  }
}

}  // namespace
