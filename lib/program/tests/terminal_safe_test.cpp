/*
 * Runs a table of texts through TerminalSafe and compares each with what should be shown: plain
 * names, control characters, broken UTF-8 and valid characters of two to four bytes.
 */
#include "program/terminal_safe.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>

namespace {

TEST(TerminalSafe, ControlCharactersAndBytesThatAreNotUtf8AreWrittenAsTheirHexBytes) {
  // Some literals are split after \x9b because a hexadecimal escape takes every digit that
  // follows, and "31" would become part of it.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"worlds.dat", "worlds.dat"},
      {"\x1b]0;owned\x07.dat", "\\x1b]0;owned\\x07.dat"},
      {"tab\there\nline", "tab\\x09here\\x0aline"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xc2\\x9b31m"},  // CSI as one UTF-8 character
      {"lone \x9b"
       "31m",
       "lone \\x9b31m"},  // CSI as an 8-bit byte
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d"},
      {"back\\slash", "back\\slash"},
  };
  // A failure is labelled with the expected text, whose control characters are already escaped.
  for (const auto& [text, shown] : cases) EXPECT_EQ(TerminalSafe(text), shown) << shown;
}

}  // namespace
