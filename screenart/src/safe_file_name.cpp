#include "safe_file_name.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr char kStandIn = '_';
// What no name holds on Windows or on a FAT drive, where the folders are carried: the separators
// of either system (a backslash would lead out of the folder), the colon of a drive or a stream,
// wildcards and redirections.
constexpr std::string_view kRefused = "/\\:*?\"<>|";

bool Unsafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return kRefused.find(c) != std::string_view::npos || byte < 0x20 || byte == 0x7F;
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
