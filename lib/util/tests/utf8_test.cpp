#include "util/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Outcome = Utf8Decoder::Outcome;

// The bytes as numbers, for a failure message.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) shown += std::to_string(static_cast<std::uint8_t>(byte)) + ' ';
  return shown;
}

struct Valid {
  std::string_view bytes;
  char32_t character;
  std::size_t length;
};

TEST(DecodeUtf8, TakesEachFormAtItsEdges) {
  const std::vector<Valid> cases = {
      // The shortest and longest character of each length, either side of the surrogates.
      {"\x00"sv, U'\0', 1},
      {"\x7F"sv, U'\x7F', 1},
      {"\xC2\x80"sv, U'\x80', 2},
      {"\xDF\xBF"sv, U'\x7FF', 2},
      {"\xE0\xA0\x80"sv, U'\x800', 3},
      {"\xED\x9F\xBF"sv, U'\xD7FF', 3},
      {"\xEE\x80\x80"sv, U'\xE000', 3},
      {"\xEF\xBF\xBF"sv, U'\xFFFF', 3},
      {"\xF0\x90\x80\x80"sv, U'\x10000', 4},
      {"\xF4\x8F\xBF\xBF"sv, U'\x10FFFF', 4},
      // Only the first character counts, whatever follows.
      {"\xC3\xA9x"sv, U'\xE9', 2},
      {"A\xFF"sv, U'A', 1},
  };
  for (const Valid& c : cases) {
    const std::optional<Utf8Character> decoded = DecodeUtf8(c.bytes);
    ASSERT_TRUE(decoded) << Shown(c.bytes);
    EXPECT_EQ(decoded->character, c.character) << Shown(c.bytes);
    EXPECT_EQ(decoded->length, c.length) << Shown(c.bytes);
  }
}

TEST(DecodeUtf8, RefusesEverythingLooser) {
  const std::vector<std::string_view> cases = {
      // Five- and six-byte forms and the bytes that cannot occur at all.
      "\xF8\x90\x80\x80"sv,
      "\xFC\x84\x80\x80\x80\x80"sv,
      "\xF5\x80\x80\x80"sv,
      "\xFF"sv,
      "\xFE"sv,
      // Overlong forms: "A" in two and three bytes, the largest overlong of each length.
      "\xC1\x81"sv,
      "\xC0\x80"sv,
      "\xE0\x81\x81"sv,
      "\xE0\x9F\xBF"sv,
      "\xF0\x8F\xBF\xBF"sv,
      // Surrogates, and beyond U+10FFFF.
      "\xED\xA0\x80"sv,
      "\xED\xBF\xBF"sv,
      "\xF4\x90\x80\x80"sv,
      // Continuation bytes without a lead, and a lead without its continuation.
      "\x80"sv,
      "\xBF\x41"sv,
      "\xC3\x28"sv,
      "\xE2\x28\xA1"sv,
      "\xF0\x9F\x98\x41"sv,
      // Cut short.
      ""sv,
      "\xC3"sv,
      "\xE2\x82"sv,
      "\xF0\x9F\x98"sv,
  };
  for (const std::string_view bytes : cases) EXPECT_FALSE(DecodeUtf8(bytes)) << Shown(bytes);
}

TEST(DecodeUtf8, ReadsBackEveryCharacterAndNoSurrogate) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::string bytes = Utf8(c);
    const std::optional<Utf8Character> decoded = DecodeUtf8(bytes);
    if (c >= 0xD800 && c <= 0xDFFF) {
      ASSERT_FALSE(decoded) << std::hex << static_cast<std::uint32_t>(c);
      continue;
    }
    ASSERT_TRUE(decoded) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(decoded->character, c);
    ASSERT_EQ(decoded->length, bytes.size());
  }
}

std::vector<Outcome> Feed(Utf8Decoder& decoder, std::string_view bytes) {
  std::vector<Outcome> outcomes;
  for (const char byte : bytes) outcomes.push_back(decoder.Take(static_cast<std::uint8_t>(byte)));
  return outcomes;
}

TEST(Utf8Decoder, SaysWhereABrokenCharacterEndsSoThatTheByteIsReadAgain) {
  Utf8Decoder decoder;
  EXPECT_EQ(Feed(decoder, "\xE2\x82\x41"), (std::vector{Outcome::kMore, Outcome::kMore, Outcome::kBroken}));
  // The byte that broke it begins afresh.
  EXPECT_EQ(decoder.Take('A'), Outcome::kCharacter);
  EXPECT_EQ(decoder.Character(), U'A');
  // A byte that begins nothing leaves the decoder where it was.
  EXPECT_EQ(Feed(decoder, "\x80\xC3\xA9"), (std::vector{Outcome::kInvalid, Outcome::kMore, Outcome::kCharacter}));
  EXPECT_EQ(decoder.Character(), U'\xE9');
  // The second byte's narrower range is for the second byte only.
  EXPECT_EQ(Feed(decoder, "\xF0\x90\x80\x80"),
            (std::vector{Outcome::kMore, Outcome::kMore, Outcome::kMore, Outcome::kCharacter}));
  EXPECT_EQ(decoder.Character(), U'\x10000');
}

TEST(Utf8Decoder, ResetDropsACharacterBegun) {
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Take(0xE0), Outcome::kMore);
  decoder.Reset();
  EXPECT_EQ(decoder.Take(0x81), Outcome::kInvalid);
  EXPECT_EQ(decoder.Take('A'), Outcome::kCharacter);
  EXPECT_EQ(decoder.Character(), U'A');
}

}  // namespace
