/*
 * Checks the journal's encoding and decoding in memory, with no file touched. Values are encoded
 * and decoded back, one small encoding is compared byte by byte, and then a valid encoding is cut,
 * altered or lengthened, each of which must decode to nothing.
 */
#include "screenfile/record_journal.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::size_t count, int seed) {
  std::vector<std::uint8_t> bytes(count);
  // The cast wraps modulo 256: with seed 1 the bytes run 1, 14, 27, and index 20 gives 261, stored
  // as 5.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + static_cast<std::size_t>(seed));
  return bytes;
}

TEST(RecordJournal, EveryKindOfWriteComesBackAsItWasKept) {
  const RecordJournal journals[] = {
      {.fileExisted = true, .oldLength = std::uint64_t{3} * 11451, .offset = 11451, .oldBytes = Bytes(11451, 1)},
      {.fileExisted = true, .oldLength = 20000, .offset = 20000, .oldBytes = {}},  // an append
      {.fileExisted = true, .oldLength = 4000000000ULL, .offset = 3999990000ULL, .oldBytes = Bytes(10000, 2)},
      {.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}},
  };
  for (const RecordJournal& journal : journals) EXPECT_EQ(DecodeJournal(EncodeJournal(journal)), journal);
}

TEST(RecordJournal, TheBytesAreLaidOutAsDocumented) {
  const std::vector<std::uint8_t> bytes =
      EncodeJournal({.fileExisted = true, .oldLength = 0x0102, .offset = 0x0304, .oldBytes = {0xAA, 0xBB}});
  // 37 bytes come before the old bytes, here 2, and 4 follow them: 43, the number expected at byte
  // 8.
  ASSERT_EQ(bytes.size(), 37u + 2 + 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SCRNJRNL");
  EXPECT_EQ(bytes[8], 43);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(bytes[17], 0x02);
  // Numbers go low byte first, so 0x0102 is stored as 02 01.
  EXPECT_EQ(bytes[18], 0x01);
  EXPECT_EQ(bytes[25], 0x04);
  EXPECT_EQ(bytes[26], 0x03);
  EXPECT_EQ(bytes[33], 2);
  EXPECT_EQ(bytes[37], 0xAA);
  EXPECT_EQ(bytes[38], 0xBB);
}

TEST(RecordJournal, AJournalCutShortAnywhereIsNoJournal) {
  const std::vector<std::uint8_t> whole =
      EncodeJournal({.fileExisted = true, .oldLength = 50000, .offset = 11451, .oldBytes = Bytes(300, 3)});
  // Starts at the empty input and ends one byte short of the whole.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_EQ(DecodeJournal(std::span(whole).first(length)), std::nullopt) << length;
  }
}

TEST(RecordJournal, AnyDamagedByteMakesItNoJournal) {
  const std::vector<std::uint8_t> whole =
      EncodeJournal({.fileExisted = true, .oldLength = 50000, .offset = 11451, .oldBytes = Bytes(300, 4)});
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::vector<std::uint8_t> damaged = whole;
    // Flipping one bit guarantees a changed value, whatever the byte was.
    damaged[at] ^= 0x20;
    EXPECT_EQ(DecodeJournal(damaged), std::nullopt) << at;
  }
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  EXPECT_EQ(DecodeJournal(longer), std::nullopt);
}

}  // namespace
