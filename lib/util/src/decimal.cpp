/*
 * Reads the text in one pass and applies the sign at the end, all in unsigned arithmetic modulo
 * 2^32.
 */
#include "util/decimal.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int32_t ParseDecimal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::uint32_t value = 0;  // unsigned: wraps instead of overflowing
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10u + static_cast<std::uint32_t>(text[at] - '0');
  }
  // For "-4294967295", 0 minus 4294967295 wraps to 1, the low 32 bits of the exact value.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}
