/*
 * Passes names through std::u8string, which std::filesystem reads as UTF-8 on every system,
 * copying byte for byte.
 */
#include "util/utf8_path.h"

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path PathOfUtf8(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}
