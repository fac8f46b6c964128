#pragma once
// Everything screenart does with a screen file: count its entries, read one, write one, through
// the screen file library, so that each opening rolls back a crashed write first and each write
// is all or nothing, as screenxfer's are.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "screenfile/screen_file.h"

class ScreenFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's length in bytes; none when it does not exist (once a journal beside it is rolled
// back); throws when it cannot be read.
std::optional<std::int64_t> ScreenFileLength(const std::string& file);
// Its whole entries, likewise.
std::optional<std::int16_t> CountScreenEntries(const std::string& file);
// The same for a file that must exist: throws "FILE: no such file" when it does not.
std::int16_t ExistingEntryCount(const std::string& file);
// Every entry, in one opening and one read, as a list wants them; throws "FILE: no such file"
// when it does not exist, and when it cannot be read.
std::vector<ScreenRecordBytes> ReadEveryScreenEntry(const std::string& file);
// None when the file has no such entry; throws when it cannot be read.
std::optional<ScreenRecordBytes> ReadScreenEntry(const std::string& file, std::int16_t entry);
// Entry n from 1 is overwritten, 0 or one past the end appends; a missing file is created.
// Throws when the record could not be written, and then the file is as it was.
void WriteScreenEntry(const std::string& file, std::int16_t entry, const ScreenRecordBytes& record);
// The entries after it move up; all or nothing, and throws when it fails.
void RemoveScreenEntry(const std::string& file, std::int16_t entry);
// Entry from is put in at to, the entries between shift; all or nothing, and throws when it fails.
void MoveScreenEntry(const std::string& file, std::int16_t from, std::int16_t to);
// A new file of the records, all or nothing; throws when anything is at the name already.
void CreateScreenEntries(const std::string& file, std::span<const ScreenRecordBytes> records);
// Appends the records one after another, all or nothing.
void AppendScreenEntries(const std::string& file, std::span<const ScreenRecordBytes> records);
