/*
 * Builds screen records with predictable bytes, and joins, writes and slices whole files of them.
 */
#include "testsupport/screen_files.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The length byte is separate from the characters, so a record can claim a length its text does
// not have. The characters must fit in the record after byte 0.
RecordBytes MakeRecordWithLengthByte(std::uint8_t lengthByte, std::string_view chars, int seed) {
  RecordBytes record(kScreenRecordSize);
  for (std::size_t i = 0; i < record.size(); ++i) {
    // The seed shifts the whole pattern, so records with nearby seeds differ: byte 50 with seed 2
    // is (350 + 62) % 256 = 156.
    record[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 31) % 256);
  }
  record[0] = lengthByte;
  for (std::size_t i = 0; i < chars.size(); ++i) record[1 + i] = static_cast<std::uint8_t>(chars[i]);
  // The bytes a translating file layer would change.
  record[100] = 10;
  record[101] = 13;
  record[102] = 26;
  return record;
}

RecordBytes MakeRecord(std::string_view name, int seed) {
  return MakeRecordWithLengthByte(static_cast<std::uint8_t>(name.size()), name, seed);
}

std::vector<RecordBytes> NumberedRecords(int count) {
  std::vector<RecordBytes> records;
  for (int n = 1; n <= count; ++n) {
    // Numbers below 10 get a leading zero, as in "Entry 07", and the number is also the record's
    // seed.
    const std::string name = std::string("Entry ") + (n < 10 ? "0" : "") + std::to_string(n);
    records.push_back(MakeRecord(name, n));
  }
  return records;
}

void WriteScreenFile(const std::string& file, const std::vector<RecordBytes>& records) {
  WriteBytes(file, Concatenated(records));
}

std::vector<std::uint8_t> Concatenated(const std::vector<RecordBytes>& records) {
  std::vector<std::uint8_t> bytes;
  for (const RecordBytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

// Entries count from 1, so entry 3 begins after two whole records. The entry must lie within the
// bytes, as nothing checks it here.
RecordBytes EntryOf(const std::vector<std::uint8_t>& fileBytes, int entry) {
  const auto begin = fileBytes.begin() + static_cast<std::ptrdiff_t>(entry - 1) * kScreenRecordSize;
  return {begin, begin + kScreenRecordSize};
}
