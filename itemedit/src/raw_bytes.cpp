/*
 * Writes the bytes outside a mask as runs of OFFSET=HEX and reads such runs back into a record.
 * The writer leaves out zero bytes and the reader starts from an all-zero record, so the two agree
 * on what is not mentioned. The reader stops at the first run it refuses; bytes of earlier runs
 * may be set by then, so problem has to be looked at before bytes.
 */
#include "raw_bytes.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "input_quote.h"

namespace {

// Built piece by piece: GCC 12 at -O3 takes "text" + std::string for an overlapping copy
// (-Wrestrict).
std::string RunSaid(std::string_view run, std::string_view what) {
  std::string said = QuotedInput(run);
  said += ' ';
  said += what;
  return said;
}

std::string ByteSaid(std::size_t at, std::string_view what) {
  std::string said = "byte ";
  said += std::to_string(at);
  said += ' ';
  said += what;
  return said;
}

constexpr char kDigits[] = "0123456789abcdef";

// Capital digits are read as well, though FormatRawBytes writes small ones; -1 marks any other
// character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FormatRawBytes(const ItemRecord& record, const ByteMask& carried) {
  std::string text;
  std::size_t i = 0;
  while (i < record.size()) {
    if (carried[i] || record[i] == 0) {
      ++i;
      continue;
    }
    if (!text.empty()) text += ' ';
    text += std::to_string(i) + '=';
    // A zero or carried byte ends the run, and the next one gets its own offset: 0a 00 0b from
    // offset 167 on becomes "167=0a 169=0b".
    for (; i < record.size() && !carried[i] && record[i] != 0; ++i) {
      text += kDigits[record[i] >> 4];
      text += kDigits[record[i] & 0xF];
    }
  }
  return text;
}

RawBytes ParseRawBytes(std::string_view text) {
  RawBytes raw;
  ByteMask given{};
  const auto refuse = [&](std::string why) {
    raw.problem = std::move(why);
    return raw;
  };
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) return raw;
    // The last run has no blank after it; min turns the npos of that search into the end of the
    // text.
    const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
    const std::string_view run = text.substr(i, end - i);
    i = end;
    const std::size_t equals = run.find('=');
    std::size_t offset = 0;
    const char* offsetStart = &run.front();  // a run is never empty
    const char* offsetEnd = offsetStart + (equals == std::string_view::npos ? 0 : equals);
    const auto [stop, error] = std::from_chars(offsetStart, offsetEnd, offset);
    // The number must fill everything before the "=", so "7x=ff" is refused, and so is "-1=ff", as
    // the offset is unsigned.
    if (equals == std::string_view::npos || equals == 0 || error != std::errc() || stop != offsetEnd) {
      return refuse(RunSaid(run, "is not OFFSET=HEX"));
    }
    const std::string_view hex = run.substr(equals + 1);
    if (hex.empty() || hex.size() % 2 != 0) {
      return refuse(RunSaid(run, "needs two hexadecimal digits for each byte"));
    }
    // The offset is tested first so that the subtraction cannot wrap below zero. "203=0a" just
    // fits; "203=0a0b" has two bytes where one is left.
    if (offset >= kItemRecordBytes || hex.size() / 2 > kItemRecordBytes - offset) {
      return refuse(RunSaid(run, "goes past the record's 204 bytes"));
    }
    for (std::size_t n = 0; n < hex.size(); n += 2) {
      const int high = HexValue(hex[n]);
      const int low = HexValue(hex[n + 1]);
      if (high < 0 || low < 0) return refuse(RunSaid(run, "holds a digit that is not hexadecimal"));
      const std::size_t at = offset + n / 2;
      // Tests the mask and not the byte, so a second value is refused even when it is the same or
      // the first was 00.
      if (given[at]) return refuse(ByteSaid(at, "is given twice"));
      given[at] = true;
      raw.bytes[at] = static_cast<std::uint8_t>(high << 4 | low);
    }
  }
}
