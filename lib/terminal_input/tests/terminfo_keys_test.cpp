// The key strings of real terminals: each key that terminfo names reaches the PC keyboard word of
// that key, and the entry's other strings change nothing.
#include "terminal_input/terminfo_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoding.h"
#include "terminfo_entries.h"

namespace {

struct PcWord {
  std::string_view capability;
  std::optional<std::uint16_t> word;
};

// The PC keyboard service's word for each key terminfo names. VT220 keyboards have Find and
// Select where a PC has Home and End; keypad 5 without NumLock types nothing.
constexpr PcWord kPcWords[] = {
    {"kcuu1", 0x4800}, {"kcud1", 0x5000}, {"kcub1", 0x4B00}, {"kcuf1", 0x4D00}, {"khome", 0x4700},
    {"kend", 0x4F00},  {"kich1", 0x5200}, {"kdch1", 0x5300}, {"kpp", 0x4900},   {"knp", 0x5100},
    {"kcbt", 0x0F00},  {"kent", 0x1C0D},  {"kfnd", 0x4700},  {"kslt", 0x4F00},  {"kbeg", std::nullopt},
    {"kf1", 0x3B00},   {"kf2", 0x3C00},   {"kf3", 0x3D00},   {"kf4", 0x3E00},   {"kf5", 0x3F00},
    {"kf6", 0x4000},   {"kf7", 0x4100},   {"kf8", 0x4200},   {"kf9", 0x4300},   {"kf10", 0x4400},
};

const PcWord* PcWordOf(std::string_view capability) {
  const auto* found = std::ranges::find(kPcWords, capability, &PcWord::capability);
  return found == std::end(kPcWords) ? nullptr : found;
}

std::vector<std::uint16_t> Expected(std::optional<std::uint16_t> word) {
  return word ? std::vector<std::uint16_t>{*word} : std::vector<std::uint16_t>{};
}

void ExpectPcWords(const terminfo_entries::Entry& entry) {
  int keys = 0;
  for (const KeyString& string : entry.strings) {
    const PcWord* pc = PcWordOf(string.capability);
    if (pc == nullptr) continue;
    ++keys;
    EXPECT_EQ(Words(Decode(string.sequence, {.keys = entry.strings})), Expected(pc->word))
        << entry.name << " " << string.capability;
  }
  EXPECT_GE(keys, 10) << entry.name;
}

TEST(TerminfoKeys, EachRealEntrysKeysGiveTheirPcWords) {
  for (const terminfo_entries::Entry& entry : terminfo_entries::kAll) ExpectPcWords(entry);
}

// kf11-kf63, the keypad's application strings (ka1, kb2, ...), the shifted keys (kLFT, kHOM) and
// the mouse prefix are left to the decoder's own tables: an entry's string for them must not
// hide the modifiers its parameters carry, nor turn into another key.
TEST(TerminfoKeys, TheEntrysOtherStringsDecodeAsWithoutTerminfo) {
  for (const terminfo_entries::Entry& entry : terminfo_entries::kAll) {
    for (const KeyString& string : entry.strings) {
      if (PcWordOf(string.capability) != nullptr) continue;
      EXPECT_EQ(Words(Decode(string.sequence, {.keys = entry.strings})), Words(Decode(string.sequence, {.keys = {}})))
          << entry.name << " " << string.capability;
    }
  }
}

// Where the common sequences mean something else, the entry decides.
TEST(TerminfoKeys, TheEntryComesBeforeTheCommonSequences) {
  using namespace terminfo_entries;
  struct Case {
    std::span<const KeyString> entry;
    std::string_view sequence;
    std::vector<std::uint16_t> withEntry;
    std::vector<std::uint16_t> without;
    std::string_view what;
  };
  const Case cases[] = {
      {kVt52, "\033A", {0x4800}, {0x1E00}, "vt52: Up, not Alt+A"},
      {kVt100, "\033Ox", {0x4400}, {0x4838}, "vt100: F10, not keypad 8"},
      {kVt100, "\033Ol", {0x4200}, {}, "vt100: F8, not the keypad's comma"},
      {kLinux, "\033\t", {0x0F00}, {0x011B, 0x0F09}, "linux: Shift+Tab, not Esc and Tab"},
      {kXtermR6, "\033[11~", {0x3B00}, {0x3B00}, "xterm-r6: F1 either way"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(Decode(c.sequence, {.keys = c.entry})), c.withEntry) << c.what;
    EXPECT_EQ(Words(Decode(c.sequence, {.keys = {}})), c.without) << c.what;
  }
}

// However the entry orders its strings, each key is found by its own name, never by a longer
// one that begins with it (kf13 is Shift+F1 on xterm).
TEST(TerminfoKeys, EachKeyIsFoundByItsWholeName) {
  const KeyString strings[] = {{"kf13", "\033[1;2P"}, {"kf10", "\033[21~"}, {"kf1", "\033OP"}};
  EXPECT_EQ(Words(Decode("\033[1;2P\033OP\033[21~", {.keys = strings})),
            (std::vector<std::uint16_t>{0x5400, 0x3B00, 0x4400}));
  EXPECT_FALSE(TerminfoKeys::FromStrings(strings).Find("\033[1;2P"));
}

// Key strings are a few bytes; one longer than any the decoder keeps of a sequence names no key.
TEST(TerminfoKeys, TakesKeyStringsOfUpToFifteenBytes) {
  const std::string fifteen = "\033[9;2;3;4;5;67~";
  const std::string sixteen = "\033[9;2;3;4;5;678~";
  ASSERT_EQ(fifteen.size(), 15u);
  ASSERT_EQ(sixteen.size(), 16u);
  const KeyString strings[] = {{"kf1", fifteen}, {"kf2", sixteen}};
  EXPECT_EQ(Words(Decode(fifteen, {.keys = strings})), std::vector<std::uint16_t>{0x3B00});
  EXPECT_EQ(Words(Decode(sixteen, {.keys = strings})), std::vector<std::uint16_t>{});
  EXPECT_EQ(TerminfoKeys::FromStrings(strings).Find(sixteen), std::nullopt);
}

}  // namespace
