/*
 * Works out entry counts and names from the raw length and bytes of a screen file, accepting
 * lengths and length bytes that make no sense.
 */
#include "screenfile/screen_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

// A negative length counts as 0, and the count stops at 32767 so that the cast cannot wrap.
std::int16_t EntryCountOf(std::int64_t fileLength) {
  const std::int64_t entries = std::max<std::int64_t>(fileLength, 0) / kScreenRecordSize;
  return static_cast<std::int16_t>(std::min<std::int64_t>(entries, std::numeric_limits<std::int16_t>::max()));
}

std::string WholeEntriesWords(std::int64_t fileLength) {
  const std::int64_t entries = std::max<std::int64_t>(fileLength, 0) / kScreenRecordSize;
  const std::int64_t extra = ExtraBytesOf(std::max<std::int64_t>(fileLength, 0));
  return std::to_string(entries) + (entries == 1 ? " whole entry and " : " whole entries and ") +
         std::to_string(extra) + (extra == 1 ? " extra byte" : " extra bytes");
}

std::string RecordName(std::span<const std::uint8_t, kScreenRecordSize> record) {
  NameField field{};
  std::copy_n(record.begin(), field.size(), field.begin());
  return RecordName(field);
}

// The first byte is read as signed: 200 becomes -56 and so gives kNoNameDeclared, as 0 does. A
// length above kNameRoom is cut to it, which keeps the span inside the field.
std::string RecordName(const NameField& field) {
  const int length = static_cast<std::int8_t>(field[0]);
  if (length <= 0) return kNoNameDeclared;
  const auto name = std::span(field).subspan(1, static_cast<std::size_t>(std::min(length, kNameRoom)));
  return {name.begin(), name.end()};
}
