/*
 * Turns a journal into bytes and back. The layout is the magic at 0, the total size at 8, the
 * existed flag at 16, the old length at 17, the offset at 25, the kept size at 33, the kept bytes
 * from 37 and a CRC-32 of all before it at the end. Encoder and decoder share these positions and
 * must change together.
 */
#include "files/record_journal.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMagic = "SCRNJRNL";
constexpr std::size_t kHeaderSize = 37;
constexpr std::size_t kChecksumSize = 4;
static_assert(kCreatedIdentityOffset == kHeaderSize);

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Lowest byte first, whatever the machine's own order: 0x0102 in two bytes becomes 02 01.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t NumberAt(std::span<const std::uint8_t> bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::vector<std::uint8_t> EncodeJournal(const RecordJournal& journal) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  const std::size_t kept = journal.fileExisted ? journal.oldBytes.size() : kCreatedIdentitySize;
  // Three kept bytes give 37 + 3 + 4 = 44, the size of the finished journal.
  PutNumber(out, kHeaderSize + kept + kChecksumSize, 8);
  out.push_back(journal.fileExisted ? 1 : 0);
  PutNumber(out, journal.oldLength, 8);
  PutNumber(out, journal.offset, 8);
  PutNumber(out, kept, 4);
  if (journal.fileExisted) {
    out.insert(out.end(), journal.oldBytes.begin(), journal.oldBytes.end());
  } else {
    PutNumber(out, journal.created.device, 8);
    PutNumber(out, journal.created.inode, 8);
  }
  // The checksum is computed before PutNumber appends to out, so it does not cover itself.
  PutNumber(out, Checksum(out), 4);
  return out;
}

std::optional<RecordJournal> DecodeJournal(std::span<const std::uint8_t> bytes) {
  // A cut-off or damaged journal decodes to none, and RollBackJournal then removes it without
  // restoring: WriteJournaled changes an existing file only after its journal is synced.
  if (bytes.size() < kHeaderSize + kChecksumSize) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
  if (NumberAt(bytes, 8, 8) != bytes.size()) return std::nullopt;
  const std::size_t kept = NumberAt(bytes, 33, 4);
  if (kHeaderSize + kept + kChecksumSize != bytes.size()) return std::nullopt;
  const std::size_t checked = bytes.size() - kChecksumSize;
  if (Checksum(bytes.first(checked)) != NumberAt(bytes, checked, 4)) return std::nullopt;
  if (bytes[16] > 1) return std::nullopt;
  RecordJournal journal;
  journal.fileExisted = bytes[16] == 1;
  journal.oldLength = NumberAt(bytes, 17, 8);
  journal.offset = NumberAt(bytes, 25, 8);
  const auto oldBytes = bytes.subspan(kHeaderSize, kept);
  if (!journal.fileExisted && kept == kCreatedIdentitySize) {
    journal.created = {NumberAt(bytes, kHeaderSize, 8), NumberAt(bytes, kHeaderSize + 8, 8)};
  } else {
    // A creation journal whose kept size is not that of an identity leaves created at its default;
    // any bytes it has land here, and Fits then refuses it.
    journal.oldBytes.assign(oldBytes.begin(), oldBytes.end());
  }
  return journal;
}
