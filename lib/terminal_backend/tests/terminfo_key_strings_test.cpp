// The key strings read from the machine's terminfo, by capability name.
#include "terminal_backend/terminfo_key_strings.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(ReadTerminfoKeys, NamesTheEntrysKeysByTheirCapabilities) {
  // Debian's ncurses-base always has vt100, whose F10 is the keypad's "Esc O x" elsewhere.
  const TerminfoKeys vt100 = ReadTerminfoKeys("vt100");
  const std::optional<NamedKey> f10 = vt100.Find("\033Ox");
  ASSERT_TRUE(f10);
  EXPECT_EQ(f10->key, PcKey::kF10);
  const std::optional<NamedKey> up = vt100.Find("\033OA");
  ASSERT_TRUE(up);
  EXPECT_EQ(up->key, PcKey::kUp);
  EXPECT_FALSE(vt100.Find("\033[A"));
}

TEST(ReadTerminfoKeys, AnUnknownOrMissingTerminalTypeGivesNoKeys) {
  EXPECT_FALSE(ReadTerminfoKeys("no-such-terminal").Find("\033OA"));
  EXPECT_FALSE(ReadTerminfoKeys(nullptr).Find("\033OA"));
}

}  // namespace
