/*
 * Checks the way from a file name's bytes to the glyphs shown for it, and the way from typed bytes
 * to UTF-8. The last test joins the two: what is typed must show again unchanged.
 */
#include "shown_name.h"

#include <gtest/gtest.h>
#include <string>

#include "typed_name.h"

namespace {

// A string, so that the expected names can be put together with +.
const std::string kUnknown(1, static_cast<char>(kNoGlyph));

TEST(ShownName, EachCharacterShowsAsItsGlyphAndWhatHasNoneAsOnePlaceholder) {
  struct Case {
    const char* what;
    std::string name;
    std::string shown;
  };
  // A well-formed character without a glyph gives one placeholder however many bytes it has: the
  // euro sign's three become one. In a malformed sequence each byte gives its own, so the three
  // bytes of the overlong A become three.
  const Case cases[] = {
      {"ASCII", "worlds.dat", "worlds.dat"},
      {"e acute in UTF-8", "\xC3\xA9.dat", "\x82.dat"},
      {"box drawing and Greek", "\xE2\x95\x94\xCE\xB1", "\xC9\xE0"},
      {"a character without a glyph", "\xE2\x82\xAC.dat", kUnknown + ".dat"},  // the euro sign
      {"beyond the BMP", "\xF0\x9F\x98\x80", kUnknown},
      {"Latin-1 bytes", "\xE9t\xE9.dat", kUnknown + "t" + kUnknown + ".dat"},
      {"a lone continuation byte",
       "a\x80"
       "b",
       "a" + kUnknown + "b"},
      {"a sequence cut short", "\xE2\x95", kUnknown + kUnknown},
      {"an overlong slash", "\xC0\xAF", kUnknown + kUnknown},
      {"an overlong A in three bytes", "\xE0\x81\x81", kUnknown + kUnknown + kUnknown},
      {"a five-byte form", "\xF8\x90\x80\x80", kUnknown + kUnknown + kUnknown + kUnknown},
      {"a surrogate", "\xED\xA0\x80", kUnknown + kUnknown + kUnknown},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", kUnknown + kUnknown + kUnknown + kUnknown},
      {"control characters",
       "a\x01\x7F"
       "b",
       "a" + kUnknown + kUnknown + "b"},
      {"the glyph of control code 1, written as its character", "\xE2\x98\xBA", "\x01"},
      {"no-break space", "\xC2\xA0", "\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.what;
}

TEST(TypedName, EveryTypedCharacterBecomesUtf8AndShowsAgainAsTyped) {
  EXPECT_EQ(Utf8OfTyped("\x82"
                        "2.dat"),
            "\xC3\xA9"
            "2.dat");
  EXPECT_EQ(Utf8OfTyped("C:\\a b"), "C:\\a b");
  // Byte 1 must become the character of its glyph, since the control code itself would show as the
  // placeholder.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string typed(1, static_cast<char>(byte));
    EXPECT_EQ(ShownName(Utf8OfTyped(typed)), typed) << byte;
  }
}

}  // namespace
