#include "util/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The system's own form of a name: UTF-16 on Windows, the UTF-8 bytes themselves elsewhere.
std::filesystem::path::string_type Native([[maybe_unused]] const char* utf8, [[maybe_unused]] const wchar_t* wide) {
#ifdef _WIN32
  return wide;
#else
  return utf8;
#endif
}

TEST(Utf8Path, NamesBecomePathsOfTheSameCharactersAndBack) {
  const struct {
    const char* name;
    const wchar_t* wide;
  } cases[] = {
      {"", L""},
      {"items.ref", L"items.ref"},
      {"\xC3\xA6"
       "bler/\xC3\xB8.dat",
       L"\u00E6bler/\u00F8.dat"},
      {"\xE2\x82\xAC \xF0\x9F\x8F\xB0", L"\u20AC \U0001F3F0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathOfUtf8(c.name).native(), Native(c.name, c.wide));
    EXPECT_EQ(Utf8OfPath(std::filesystem::path(Native(c.name, c.wide))), c.name);
  }
}

#ifndef _WIN32
// A name there is any bytes but "/" and zero; the programs must reach each file by its own.
TEST(Utf8Path, KeepsTheBytesOfANameThatIsNoUtf8) {
  const std::string name = "a\xFF\xC3(.dat";
  EXPECT_EQ(PathOfUtf8(name).native(), name);
  EXPECT_EQ(Utf8OfPath(std::filesystem::path(name)), name);
}
#endif

}  // namespace
