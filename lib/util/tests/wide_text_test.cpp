#include "util/wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

struct Pair {
  std::string_view utf8;
  std::wstring_view wide;
};

TEST(WideText, TurnsEachLengthOfCharacterBothWays) {
  const std::vector<Pair> cases = {
      {""sv, L""sv},
      {"C:\\games\\worlds.dat"sv, L"C:\\games\\worlds.dat"sv},
      {"\xC3\x86r\xC3\xB8"sv, L"\u00C6r\u00F8"sv},
      {"\xE2\x82\xAC"sv, L"\u20AC"sv},
      // Beyond the first plane: a pair of UTF-16 halves.
      {"\xF0\x9F\x8F\xB0"sv, L"\xD83C\xDFF0"sv},
      // A character of zero within the text is kept, not taken for its end.
      {"a\0b"sv, L"a\0b"sv},
  };
  for (const Pair& pair : cases) {
    EXPECT_EQ(WideText(pair.utf8), pair.wide);
    EXPECT_EQ(Utf8Text(pair.wide), pair.utf8);
  }
}

TEST(WideText, ReplacesWhatIsNoCharacter) {
  EXPECT_EQ(WideText("a\xFF"
                     "b"),
            L"a\uFFFDb");
  EXPECT_EQ(WideText("\xC3"), L"\uFFFD");
  EXPECT_EQ(Utf8Text(L"a\xD800"
                     L"b"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
