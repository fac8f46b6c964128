#pragma once
// The rollback journal of one write into a screen file: what the write is about to change, so
// that a crash can be undone. Its bytes, little-endian:
//
//   0   8  "SCRNJRNL"
//   8   8  length of the whole journal, these 8 bytes and the checksum included
//   16  1  1 when the file existed before the write, 0 when the write creates it
//   17  8  the file's length before the write
//   25  8  offset of the bytes kept below
//   33  4  how many bytes are kept (all of them within the old length)
//   37  n  the file's bytes from that offset, as they were
//   37+n 4 CRC-32 of all bytes before it
//
// A journal cut short or with a wrong length or checksum was never finished, so the file it
// speaks of was never touched.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct RecordJournal {
  bool fileExisted = true;
  std::uint64_t oldLength = 0;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> oldBytes;

  bool operator==(const RecordJournal&) const = default;
};

std::vector<std::uint8_t> EncodeJournal(const RecordJournal& journal);
// None when the bytes are not one whole, intact journal.
std::optional<RecordJournal> DecodeJournal(std::span<const std::uint8_t> bytes);

// The journal of a file lies beside it: its name with "-journal" after it (journal_place.h).
inline constexpr const char* kJournalSuffix = "-journal";
