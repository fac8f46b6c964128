#include "safe_file_name.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr char kStandIn = '_';

bool Unsafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '/' || byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string EntryFileName(std::int16_t entry, std::size_t digits, std::string_view name, ArtFormat format) {
  std::string safe(name);
  std::ranges::replace_if(safe, Unsafe, kStandIn);
  const std::size_t first = safe.find_first_not_of(". ");
  safe = first == std::string::npos ? std::string() : safe.substr(first);
  safe.erase(safe.find_last_not_of(' ') + 1);
  std::string number = std::to_string(entry);
  number.insert(0, digits > number.size() ? digits - number.size() : 0, '0');
  std::string ending(FormatEnding(format));
  return number + (safe.empty() ? "" : "-" + safe) + ending;
}
