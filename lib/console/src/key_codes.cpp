/*
 * Translates 16-bit keyboard words, with the scan code in the high byte and the character in the
 * low byte, into KeyCode values. A table built and sorted at compile time holds the words with a
 * code of their own; TranslateKey tries pasted characters first, then the table, then falls back
 * to the low byte. PollKey and FlushKeyboard ask KeyWaiting before they read, so neither blocks.
 */
#include "console/key_codes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/keyboard.h"

namespace {

using Entry = std::pair<std::uint16_t, KeyCode>;

// In alphabetical order: BuildTable pairs position i with the letter 'A' + i.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Whole words are matched, so one scan code can appear twice: 0x5200 gives 600, but 0x5230 gives
// 0.
constexpr Entry kFixedEntries[] = {
    // Other Ctrl combinations.
    {0x0300, 450},
    {0x071E, 454},
    {0x0C1F, 445},
    {0x1A1B, 491},
    {0x2B1C, 492},
    {0x1B1D, 493},
    {0x0E7F, 408},
    {0x1C0A, 413},
    {0x7200, 499},
    // Shift+Tab.
    {0x0F00, 309},
    // Alt with the top row.
    {0x7800, 549},
    {0x7900, 550},
    {0x7A00, 551},
    {0x7B00, 552},
    {0x7C00, 553},
    {0x7D00, 554},
    {0x7E00, 555},
    {0x7F00, 556},
    {0x8000, 557},
    {0x8100, 548},
    {0x8200, 545},
    {0x8300, 561},
    // Cursor and keypad keys as navigation keys; Del types a full stop.
    {0x5200, 600},
    {0x4F00, 601},
    {0x5000, 602},
    {0x5100, 603},
    {0x4B00, 604},
    {0x4D00, 606},
    {0x4700, 607},
    {0x4800, 608},
    {0x4900, 609},
    {0x5300, 46},
    // Keypad as digit keys: the digit's value, not its character.
    {0x5230, 0},
    {0x4F31, 1},
    {0x5032, 2},
    {0x5133, 3},
    {0x4B34, 4},
    {0x4C35, 5},
    {0x4D36, 6},
    {0x4737, 7},
    {0x4838, 8},
    {0x4939, 9},
    {0x532E, 613},
    {0x4A2D, 611},
    {0x4E2B, 612},
    // Ctrl with cursor keys.
    {0x7500, 621},
    {0x7300, 624},
    {0x8400, 629},
    {0x7600, 633},
    {0x7400, 636},
    {0x7700, 637},
};

// Two entries per letter, the fixed ones and 40 function keys: 52 + 51 + 40 = 143. A new fixed
// entry also changes the number asserted below.
constexpr std::size_t kTableSize = kLetterScanCodes.size() * 2 + std::size(kFixedEntries) + 40;

constexpr std::array<Entry, kTableSize> BuildTable() {
  std::array<Entry, kTableSize> table{};
  std::size_t n = 0;
  for (int i = 0; i < 26; ++i) {
    const int scan = kLetterScanCodes[static_cast<std::size_t>(i)] << 8;
    const auto capital = static_cast<KeyCode>('A' + i);
    // Ctrl puts the letter's place in the alphabet in the low byte, Alt leaves it zero: for A,
    // 0x1E01 gives 465 and 0x1E00 gives 565.
    table[n++] = {static_cast<std::uint16_t>(scan | (i + 1)), static_cast<KeyCode>(400 + capital)};
    table[n++] = {static_cast<std::uint16_t>(scan), static_cast<KeyCode>(500 + capital)};
  }
  for (const Entry& entry : kFixedEntries) table[n++] = entry;
  // F1-F10 plain, with Shift, Ctrl and Alt: four blocks of ten scan codes.
  constexpr std::array<std::pair<int, int>, 4> kFunctionBlocks = {{{0x3B, 701}, {0x54, 711}, {0x5E, 721}, {0x68, 731}}};
  for (const auto& [firstScan, firstCode] : kFunctionBlocks) {
    for (int k = 0; k < 10; ++k) {
      table[n++] = {static_cast<std::uint16_t>((firstScan + k) << 8), static_cast<KeyCode>(firstCode + k)};
    }
  }
  // TranslateKey's binary search needs the words in ascending order; pairs compare by word first.
  std::sort(table.begin(), table.end());
  return table;
}

constexpr std::array<Entry, kTableSize> kTable = BuildTable();
static_assert(kTable.size() == 143);

}  // namespace

KeyCode TranslateKey(std::uint16_t word) {
  const KeyCode pasted = static_cast<KeyCode>(key::kPastedBase + (word & 0xFF));
  // The scan code alone does not decide: a code outside the pasted range goes on to the table.
  if (word >> 8 == kPastedScanCode && key::IsPasted(pasted)) return pasted;
  const auto it = std::lower_bound(kTable.begin(), kTable.end(), word,
                                   [](const Entry& entry, std::uint16_t w) { return entry.first < w; });
  if (it != kTable.end() && it->first == word) return it->second;
  // Ordinary characters are not in the table: 0x1E61 gives 97, the letter a.
  return static_cast<KeyCode>(word & 0xFF);
}

KeyCode PollKey() {
  if (!KeyWaiting()) return 0;
  return TranslateKey(ReadKeyWord());
}

// KeyWaiting pumps input on each round, so keys that arrive during the loop are discarded too.
void FlushKeyboard() {
  while (KeyWaiting()) ReadKeyWord();
}
