/*
 * Turns journals into bytes and back in memory, and checks that whatever is not exactly a whole
 * journal decodes to nothing. The layout the tests hold fixed is an 8-byte mark, the total length
 * from byte 8, the flag at 16, the old length from 17, the offset from 25, the count of kept bytes
 * from 33, the kept bytes from 37 and a 4-byte CRC at the end. Numbers have their low byte first.
 */
#include "files/record_journal.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// As 13 is odd, the pattern repeats only after 256 bytes, so shifted or missing bytes show; seed 1
// gives 1, 14, 27.
std::vector<std::uint8_t> Bytes(std::size_t count, int seed) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + static_cast<std::size_t>(seed));
  return bytes;
}

TEST(RecordJournal, EveryKindOfWriteComesBackAsItWasKept) {
  // The cases sit at the edges: a record inside a file, an append, which overwrites nothing and so
  // keeps no bytes, a length above the signed 32-bit range, and creations without and with a known
  // file, whose second number needs more than 32 bits.
  const RecordJournal journals[] = {
      {.fileExisted = true,
       .oldLength = std::uint64_t{3} * 11451,
       .offset = 11451,
       .oldBytes = Bytes(11451, 1),
       .created = {}},
      {.fileExisted = true, .oldLength = 20000, .offset = 20000, .oldBytes = {}, .created = {}},  // an append
      {.fileExisted = true,
       .oldLength = 4000000000ULL,
       .offset = 3999990000ULL,
       .oldBytes = Bytes(10000, 2),
       .created = {}},
      {.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}, .created = {}},
      {.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}, .created = {0x0803, 0x123456789AULL}},
  };
  // An empty result never equals a journal, so a failed decode fails here as well.
  for (const RecordJournal& journal : journals) EXPECT_EQ(DecodeJournal(EncodeJournal(journal)), journal);
}

TEST(RecordJournal, TheBytesAreLaidOutAsDocumented) {
  const std::vector<std::uint8_t> bytes = EncodeJournal(
      {.fileExisted = true, .oldLength = 0x0102, .offset = 0x0304, .oldBytes = {0xAA, 0xBB}, .created = {}});
  ASSERT_EQ(bytes.size(), 37u + 2 + 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SCRNJRNL");
  // The length counts everything: 37 bytes of header, 2 kept and 4 of CRC.
  EXPECT_EQ(bytes[8], 43);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(bytes[17], 0x02);
  EXPECT_EQ(bytes[18], 0x01);
  EXPECT_EQ(bytes[25], 0x04);
  EXPECT_EQ(bytes[26], 0x03);
  EXPECT_EQ(bytes[33], 2);
  EXPECT_EQ(bytes[37], 0xAA);
  EXPECT_EQ(bytes[38], 0xBB);
}

TEST(RecordJournal, ACreationKeepsTheDeviceAndInodeOfItsFileWhereTheKeptBytesGo) {
  const std::vector<std::uint8_t> bytes =
      EncodeJournal({.fileExisted = false, .oldLength = 0, .offset = 0, .oldBytes = {}, .created = {0x0102, 0x0304}});
  ASSERT_EQ(bytes.size(), 37u + 16 + 4);
  EXPECT_EQ(bytes[16], 0);
  // Two numbers of 8 bytes each take the place of the kept bytes, so the count says 16 and the
  // second starts at 37 + 8 = 45.
  EXPECT_EQ(bytes[33], 16);
  EXPECT_EQ(bytes[37], 0x02);
  EXPECT_EQ(bytes[38], 0x01);
  EXPECT_EQ(bytes[45], 0x04);
  EXPECT_EQ(bytes[46], 0x03);
}

TEST(RecordJournal, ACreationJournalOfAnOlderVersionNamesNoFile) {
  std::vector<std::uint8_t> older = {'S', 'C', 'R', 'N', 'J', 'R', 'N', 'L', 41};
  // The zeros make the flag say that no file existed, and the count say that nothing follows the
  // header: 37 + 4 = 41 bytes.
  older.resize(41, 0);
  // The CRC covers all that stands before it, not itself.
  const auto crc = crc32(0, older.data(), 37);
  for (int i = 0; i < 4; ++i) older[37 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  const std::optional<RecordJournal> journal = DecodeJournal(older);
  ASSERT_TRUE(journal);
  EXPECT_FALSE(journal->fileExisted);
  EXPECT_FALSE(journal->created.Known());
}

TEST(RecordJournal, AJournalCutShortAnywhereIsNoJournal) {
  const std::vector<std::uint8_t> whole = EncodeJournal(
      {.fileExisted = true, .oldLength = 50000, .offset = 11451, .oldBytes = Bytes(300, 3), .created = {}});
  // From no bytes at all up to one short of the whole.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_EQ(DecodeJournal(std::span(whole).first(length)), std::nullopt) << length;
  }
}

TEST(RecordJournal, AnyDamagedByteMakesItNoJournal) {
  const std::vector<std::uint8_t> whole = EncodeJournal(
      {.fileExisted = true, .oldLength = 50000, .offset = 11451, .oldBytes = Bytes(300, 4), .created = {}});
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::vector<std::uint8_t> damaged = whole;
    // One flipped bit, which a CRC-32 always detects; the loop also reaches the mark, the length
    // and the CRC's own bytes.
    damaged[at] ^= 0x20;
    EXPECT_EQ(DecodeJournal(damaged), std::nullopt) << at;
  }
  // A byte too many is refused like one too few.
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  EXPECT_EQ(DecodeJournal(longer), std::nullopt);
}

}  // namespace
