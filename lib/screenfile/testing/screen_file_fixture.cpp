/*
 * Makes screen records whose bytes follow from their arguments, lays them end to end in files and
 * reads them back whole. Equal arguments give equal records, so a test can build the expected
 * bytes anew and compare. The streams are binary, so that no line ending is translated on the way.
 */
#include "screen_file_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

RecordBytes MakeRecordWithLengthByte(std::uint8_t lengthByte, std::string_view chars, int seed) {
  RecordBytes record(kScreenRecordSize);
  for (std::size_t i = 0; i < record.size(); ++i) {
    // For seed 2, byte 50 is (350 + 62) % 256 = 156, unless the name covers it.
    record[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 31) % 256);
  }
  record[0] = lengthByte;
  // The characters must fit behind the length byte. The 100th to the 102nd would be overwritten by
  // the fixed bytes below.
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
    const std::string name = std::string("Entry ") + (n < 10 ? "0" : "") + std::to_string(n);
    records.push_back(MakeRecord(name, n));
  }
  return records;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "screenxfer-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteScreenFile(const std::string& file, const std::vector<RecordBytes>& records) {
  std::vector<std::uint8_t> bytes;
  for (const RecordBytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  WriteBytes(file, bytes);
}

std::vector<std::uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RecordBytes EntryOf(const std::vector<std::uint8_t>& fileBytes, int entry) {
  // Entry 3 starts at 2 * kScreenRecordSize; the entry must lie wholly within fileBytes.
  const auto begin = fileBytes.begin() + static_cast<std::ptrdiff_t>(entry - 1) * kScreenRecordSize;
  return {begin, begin + kScreenRecordSize};
}

std::vector<std::uint8_t> Concatenated(const std::vector<RecordBytes>& records) {
  std::vector<std::uint8_t> bytes;
  for (const RecordBytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}
