/*
 * Checks how 16-bit keyboard words, scan code in the high byte and character in the low one,
 * become key codes, and how keys are taken from the installed console. The expected codes come
 * from a map built without TranslateKey, and the whole 16-bit range is compared against it. The
 * polling and flushing tests script keys on a HeadlessBackend and pump them in before reading.
 */
#include "console/key_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <map>
#include <utility>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/keyboard.h"

namespace {

// The table as the key code scheme lists it; every other word yields its character byte.
std::map<std::uint16_t, KeyCode> ListedWords() {
  std::map<std::uint16_t, KeyCode> words;
  const std::pair<char, int> letters[] = {{'A', 0x1E}, {'B', 0x30}, {'C', 0x2E}, {'D', 0x20}, {'E', 0x12}, {'F', 0x21},
                                          {'G', 0x22}, {'H', 0x23}, {'I', 0x17}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26},
                                          {'M', 0x32}, {'N', 0x31}, {'O', 0x18}, {'P', 0x19}, {'Q', 0x10}, {'R', 0x13},
                                          {'S', 0x1F}, {'T', 0x14}, {'U', 0x16}, {'V', 0x2F}, {'W', 0x11}, {'X', 0x2D},
                                          {'Y', 0x15}, {'Z', 0x2C}};
  for (const auto& [letter, scan] : letters) {
    // With Ctrl the low byte is the letter's place in the alphabet: A gives word 0x1E01 and code
    // 400 + 65 = 465.
    words[static_cast<std::uint16_t>(scan << 8 | (letter - 'A' + 1))] = static_cast<KeyCode>(400 + letter);
    // With Alt the character byte is 0, so only the scan code tells the letters apart: 0x1E00
    // gives 565.
    words[static_cast<std::uint16_t>(scan << 8)] = static_cast<KeyCode>(500 + letter);
  }
  const std::pair<std::uint16_t, KeyCode> fixed[] = {
      {0x0300, 450}, {0x071E, 454}, {0x0C1F, 445}, {0x1A1B, 491}, {0x2B1C, 492}, {0x1B1D, 493}, {0x0E7F, 408},
      {0x1C0A, 413}, {0x7200, 499}, {0x0F00, 309}, {0x7800, 549}, {0x7900, 550}, {0x7A00, 551}, {0x7B00, 552},
      {0x7C00, 553}, {0x7D00, 554}, {0x7E00, 555}, {0x7F00, 556}, {0x8000, 557}, {0x8100, 548}, {0x8200, 545},
      {0x8300, 561}, {0x5200, 600}, {0x4F00, 601}, {0x5000, 602}, {0x5100, 603}, {0x4B00, 604}, {0x4D00, 606},
      {0x4700, 607}, {0x4800, 608}, {0x4900, 609}, {0x5300, 46},  {0x5230, 0},   {0x4F31, 1},   {0x5032, 2},
      {0x5133, 3},   {0x4B34, 4},   {0x4C35, 5},   {0x4D36, 6},   {0x4737, 7},   {0x4838, 8},   {0x4939, 9},
      {0x532E, 613}, {0x4A2D, 611}, {0x4E2B, 612}, {0x7500, 621}, {0x7300, 624}, {0x8400, 629}, {0x7600, 633},
      {0x7400, 636}, {0x7700, 637}};
  for (const auto& [word, code] : fixed) words[word] = code;
  // Ten function keys in four runs of scan codes: plain, Shift, Ctrl, Alt. F10 is k = 9, so 0x4400
  // gives 710.
  for (int k = 0; k < 10; ++k) {
    words[static_cast<std::uint16_t>((0x3B + k) << 8)] = static_cast<KeyCode>(701 + k);
    words[static_cast<std::uint16_t>((0x54 + k) << 8)] = static_cast<KeyCode>(711 + k);
    words[static_cast<std::uint16_t>((0x5E + k) << 8)] = static_cast<KeyCode>(721 + k);
    words[static_cast<std::uint16_t>((0x68 + k) << 8)] = static_cast<KeyCode>(731 + k);
  }
  return words;
}

TEST(TranslateKey, EveryWordIsTheListedCodeOrItsCharacterOrAPastedCharacter) {
  const auto listed = ListedWords();
  // 52 letter words, 51 fixed ones and 40 function keys; a word listed twice would overwrite its
  // first entry and make the map smaller.
  ASSERT_EQ(listed.size(), 143u);
  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
  // never end.
  for (int w = 0; w <= 0xFFFF; ++w) {
    const auto word = static_cast<std::uint16_t>(w);
    const auto it = listed.find(word);
    KeyCode expected = it != listed.end() ? it->second : static_cast<KeyCode>(word & 0xFF);
    // The scan code that no key has carries the pasted characters, from the blank on.
    if (w >> 8 == 0xFF && (w & 0xFF) >= 32) expected = static_cast<KeyCode>(1000 + (w & 0xFF));
    ASSERT_EQ(TranslateKey(word), expected) << std::hex << "word 0x" << w;
  }
}

// Equal character bytes need the scan code to part them: 0x0E08 is 8 but 0x2308 is 472. An
// unlisted scan code changes nothing, so 0x9541 is still 65.
TEST(TranslateKey, WordsThatLookAlikeStayApart) {
  const std::pair<std::uint16_t, KeyCode> cases[] = {
      {0x011B, 27},  {0x0E08, 8},   {0x0F09, 9},  {0x1C0D, 13}, {0x2308, 472}, {0x1709, 473},
      {0x320D, 477}, {0x240A, 474}, {0x1E61, 97}, {0x1E41, 65}, {0x1E01, 465}, {0x1A5B, 91},
      {0x1B5D, 93},  {0x3920, 32},  {0x372A, 42}, {0x352F, 47}, {0x9541, 65}};
  for (const auto& [word, code] : cases) EXPECT_EQ(TranslateKey(word), code) << std::hex << word;
}

TEST(PollKey, RemovesOneKeystrokeAndNeverWaits) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  EXPECT_EQ(PollKey(), 0);  // nothing queued: returns at once
  // Two of the three words translate to 0, the same result as an empty buffer, so only reaching 97
  // on the third poll proves that each was removed.
  console.Wait(0).Key(0x0000).Wait(0).Key(0x5230).Wait(0).Key(0x1E61);
  console.PumpInput();
  EXPECT_EQ(PollKey(), 0);  // an all-zero word is removed and yields 0
  EXPECT_EQ(PollKey(), 0);  // keypad 0 with NumLock on is removed and yields 0
  EXPECT_EQ(PollKey(), 97);
  EXPECT_EQ(PollKey(), 0);
}

TEST(FlushKeyboard, EmptiesTheBuffer) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  FlushKeyboard();  // empty: returns at once
  console.Wait(0).Type("abc");
  console.PumpInput();
  FlushKeyboard();
  EXPECT_FALSE(KeyWaiting());
}

}  // namespace
