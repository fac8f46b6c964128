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
//   37  n  the file's bytes from that offset, as they were; for a creation, 16 bytes: the device
//          and inode numbers of the file it created (8 each, 0 until the file exists; on Windows
//          the volume serial and the file index)
//   37+n 4 CRC-32 of all bytes before it
//
// A journal cut short or with a wrong length or checksum was never finished, so the file it
// speaks of was never touched.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/system_file.h"

struct RecordJournal {
  bool fileExisted = true;
  std::uint64_t oldLength = 0;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> oldBytes;
  // Of a creation only: the file it created, so that its rollback removes that file and never
  // one put at its name later. Unknown while the file is still being created, and in the
  // creation journals of older versions, which keep no identity.
  FileIdentity created;

  bool operator==(const RecordJournal&) const = default;
};

// Where a creation journal keeps the identity of its file: rewritten in place once the file
// exists, in one write inside the journal's first disk sector.
inline constexpr std::size_t kCreatedIdentityOffset = 37;
inline constexpr std::size_t kCreatedIdentitySize = 16;

std::vector<std::uint8_t> EncodeJournal(const RecordJournal& journal);
// None when the bytes are not one whole, intact journal.
std::optional<RecordJournal> DecodeJournal(std::span<const std::uint8_t> bytes);

// The journal of a file lies beside it: its name with "-journal" after it (journal_place.h).
inline constexpr const char* kJournalSuffix = "-journal";
