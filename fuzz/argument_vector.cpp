/*
 * Splits raw bytes into separately allocated arguments that are reached through views, and
 * supplies the number parsing and text matching to judge such arguments by.
 */
#include "argument_vector.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

ArgumentVector::ArgumentVector(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // One more argument than zero bytes: "a\0" gives "a" and an empty one, while empty input gives
  // none.
  count_ = size == 0 ? 0 : static_cast<std::size_t>(std::ranges::count(input, '\0')) + 1;
  storage_ = std::make_unique<std::unique_ptr<char[]>[]>(count_);
  views_ = std::make_unique<std::string_view[]>(count_);
  std::size_t start = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    // After the last zero byte find returns npos, which min turns into the input's end.
    const std::size_t end = std::min(input.find('\0', start), input.size());
    const std::size_t length = end - start;
    storage_[i] = std::make_unique<char[]>(length);
    std::memcpy(storage_[i].get(), input.data() + start, length);
    // No zero byte follows the copy, so readers must go by the view's length.
    views_[i] = std::string_view(storage_[i].get(), length);
    start = end + 1;
  }
}

std::int16_t LowSixteenBitsOfDecimal(std::string_view text) {
  const std::string terminated(text);
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(terminated.c_str(), &end, 10);
  // On overflow strtoll returns only its limit, but end still points past the last digit.
  if (errno == ERANGE) {
    // 10^16 is a multiple of 2^16, so the last 16 digits decide the low 16 bits.
    const char* digits = end;
    while (digits > terminated.c_str() && digits[-1] >= '0' && digits[-1] <= '9' && end - digits < 16) --digits;
    // Sixteen digits always fit; twenty nines leave 9999999999999999, which becomes -1 below.
    value = std::strtoll(std::string(digits, static_cast<std::size_t>(end - digits)).c_str(), nullptr, 10);
    // Only a minus before these digits counts, not one in the text after the number.
    if (terminated.find('-') < static_cast<std::size_t>(digits - terminated.c_str())) value = -value;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Texts of different lengths are never equal.
  return std::ranges::equal(a, b, [&](char x, char y) { return fold(x) == fold(y); });
}

bool Is(std::string_view argument, std::initializer_list<std::string_view> forms) {
  return std::ranges::find(forms, argument) != forms.end();
}

bool IsIgnoringCase(std::string_view argument, std::initializer_list<std::string_view> forms) {
  return std::ranges::any_of(forms, [&](std::string_view form) { return EqualsIgnoringCase(argument, form); });
}
