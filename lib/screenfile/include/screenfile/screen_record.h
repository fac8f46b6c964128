#pragma once
// The layout of a screen file: a headerless sequence of fixed-size ScreenRecords, entry 1 first.

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr int kScreenRecordSize = 11451;
// Byte 0 is the name's length (signed), the name's room follows.
inline constexpr int kNameRoom = 30;
// 80 columns of 20 rows, 6 bytes a cell (foreground, background, character, 3 spare), column
// after column.
inline constexpr int kRecordColumns = 80;
inline constexpr int kRecordRows = 20;
inline constexpr int kRecordCellBytes = 6;
inline constexpr int kRecordCellsOffset = 1 + kNameRoom;
// The length byte and the name's room, at the start of a record.
inline constexpr int kNameFieldSize = 1 + kNameRoom;
using NameField = std::array<std::uint8_t, kNameFieldSize>;

// Offset of a cell (both 0-based) in a record.
constexpr int RecordCellOffset(int column, int row) {
  return kRecordCellsOffset + kRecordRows * kRecordCellBytes * column + kRecordCellBytes * row;
}
static_assert(RecordCellOffset(79, 19) + kRecordCellBytes == 9631, "the cells end where the spare bytes begin");

// Offset of an entry (from 1) in its file, in 32 bits as the 16-bit entry numbers need.
constexpr std::int32_t EntryOffset(std::int16_t entry) {
  return static_cast<std::int32_t>(entry - 1) * kScreenRecordSize;
}

// Whole records in a file of that length, kept to what a 16-bit entry number can reach.
std::int16_t EntryCountOf(std::int64_t fileLength);

// Bytes after the last whole record, which belong to no entry (a write cut short by another
// program, or no screen file at all).
constexpr std::int64_t ExtraBytesOf(std::int64_t fileLength) { return fileLength % kScreenRecordSize; }
// What a file of that length holds, in words: "2 whole entries and 6451 extra bytes".
std::string WholeEntriesWords(std::int64_t fileLength);

inline constexpr const char* kNoNameDeclared = "<No Name Declared>";

// The name stored at the start of a record, or "<No Name Declared>" for a length of 0 or less.
// A length beyond the name's room is cut to the room: the bytes after it are screen cells.
std::string RecordName(std::span<const std::uint8_t, kScreenRecordSize> record);
std::string RecordName(const NameField& field);
