#pragma once
// Screen files for tests: records with a name and recognisable bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screenfile/screen_record.h"
#include "testsupport/file_bytes.h"

using RecordBytes = std::vector<std::uint8_t>;

// A record named name, every other byte derived from seed, the bytes 10, 13 and 26 among them.
RecordBytes MakeRecord(std::string_view name, int seed);
// The same with any length byte in front of the characters.
RecordBytes MakeRecordWithLengthByte(std::uint8_t lengthByte, std::string_view chars, int seed);

// "Entry 01", "Entry 02", ...: count records named by their number.
std::vector<RecordBytes> NumberedRecords(int count);

void WriteScreenFile(const std::string& file, const std::vector<RecordBytes>& records);
// The bytes of a screen file of these records.
std::vector<std::uint8_t> Concatenated(const std::vector<RecordBytes>& records);
// Entry n (from 1) of the bytes of a screen file.
RecordBytes EntryOf(const std::vector<std::uint8_t>& fileBytes, int entry);
