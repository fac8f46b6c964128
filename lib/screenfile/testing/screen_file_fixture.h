#pragma once
// Screen files for tests: records with a name and recognisable bytes, written into a folder
// that is removed afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screenfile/screen_record.h"

using RecordBytes = std::vector<std::uint8_t>;

// A record named name, every other byte derived from seed, the bytes 10, 13 and 26 among them.
RecordBytes MakeRecord(std::string_view name, int seed);
// The same with any length byte in front of the characters.
RecordBytes MakeRecordWithLengthByte(std::uint8_t lengthByte, std::string_view chars, int seed);

// "Entry 01", "Entry 02", ...: count records named by their number.
std::vector<RecordBytes> NumberedRecords(int count);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(std::string_view name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);
void WriteScreenFile(const std::string& file, const std::vector<RecordBytes>& records);
std::vector<std::uint8_t> ReadBytes(const std::string& file);
// The bytes of a screen file of these records.
std::vector<std::uint8_t> Concatenated(const std::vector<RecordBytes>& records);
// Entry n (from 1) of the bytes of a screen file.
RecordBytes EntryOf(const std::vector<std::uint8_t>& fileBytes, int entry);
