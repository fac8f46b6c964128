#pragma once
// Paths are UTF-8 strings in the programs. std::filesystem takes a plain string in the system's
// narrow encoding, which on Windows is a code page and not UTF-8: these go through char8_t, which
// both systems read as UTF-8 (POSIX copies the bytes as they are).

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathOfUtf8(std::string_view utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}
