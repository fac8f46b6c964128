/*
 * Prints a screen record as a name line, a character grid, a colour grid and a hexadecimal dump of
 * what those leave out. ScreenRecordText writes the first three straight from the record, then
 * takes from OtherBytes a copy in which the bytes already shown are zero, and dumps the lines of
 * it that hold anything else.
 */
#include "screen_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/cp437.h"
#include "console/cp437_text.h"
#include "util/utf8.h"

namespace {

constexpr std::size_t kBytesPerLine = 32;
constexpr char kDigits[] = "0123456789abcdef";

std::size_t At(int column, int row) { return static_cast<std::size_t>(RecordCellOffset(column, row)); }

// The record with every byte that the name and picture lines show set to zero.
ScreenRecordBytes OtherBytes(const ScreenRecordBytes& record) {
  ScreenRecordBytes other = record;
  // Read as signed, so 0xFF is -1 and clamps to 0: no name bytes are cleared, and the length byte,
  // unequal to the clamped value, stays for the dump.
  const auto length = static_cast<std::int8_t>(record[0]);
  const int shown = std::clamp<int>(length, 0, kNameRoom);
  std::fill_n(other.begin() + 1, shown, 0);
  if (length == shown) other[0] = 0;
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int row = 0; row < kRecordRows; ++row) {
      const std::size_t cell = At(column, row);
      for (std::size_t colour = cell; colour < cell + 2; ++colour) {
        // A colour of 0x14 prints as 4 in the colour lines, which lose its upper half, so the
        // whole byte stays for the dump.
        if (other[colour] <= 0xF) other[colour] = 0;
      }
      other[cell + 2] = 0;
    }
  }
  return other;
}

}  // namespace

std::string ScreenRecordText(std::int16_t entry, const ScreenRecordBytes& record) {
  std::string text = "entry " + std::to_string(entry) + ": " + Utf8OfCp437(RecordName(record)) + '\n';
  for (int row = 0; row < kRecordRows; ++row) {
    for (int column = 0; column < kRecordColumns; ++column) text += Utf8(Cp437ToUnicode(record[At(column, row) + 2]));
    text += '\n';
  }
  for (int row = 0; row < kRecordRows; ++row) {
    for (int column = 0; column < kRecordColumns; ++column) {
      text += kDigits[record[At(column, row)] & 0xF];
      text += kDigits[record[At(column, row) + 1] & 0xF];
    }
    text += '\n';
  }
  const ScreenRecordBytes other = OtherBytes(record);
  for (std::size_t start = 0; start < other.size(); start += kBytesPerLine) {
    const std::size_t end = std::min(start + kBytesPerLine, other.size());
    if (std::all_of(other.begin() + static_cast<std::ptrdiff_t>(start),
                    other.begin() + static_cast<std::ptrdiff_t>(end), [](std::uint8_t b) { return b == 0; })) {
      continue;
    }
    const std::string offset = std::to_string(start);
    // Pads the offset to five digits: 32 becomes 00032. The min keeps the unsigned subtraction
    // from wrapping.
    text += std::string(5 - std::min<std::size_t>(offset.size(), 5), '0') + offset + ':';
    for (std::size_t i = start; i < end; ++i) {
      text += ' ';
      text += kDigits[other[i] >> 4];
      text += kDigits[other[i] & 0xF];
    }
    text += '\n';
  }
  return text + '\n';
}
