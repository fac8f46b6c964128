/*
 * Converts paths between UTF-8 and the UTF-16 that Windows calls take, adding the long-path prefix
 * where a path nears the classic limit and taking it off on the way back.
 */
#include "wide_path_windows.h"

#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
// CreateDirectoryW's limit, the lowest of the classic calls: room for an 8.3 name.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

std::optional<std::wstring> Wide(const std::string& utf8) {
  // MultiByteToWideChar fails on a size of 0, so an empty path is answered before it.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (count == 0) {
    errno = EINVAL;
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), count);
  return wide;
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  // The first call counts the terminating null and the second does not, so the resize drops it.
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  return full;
}

}  // namespace

std::optional<std::wstring> WidePath(const std::string& utf8) {
  std::optional<std::wstring> wide = Wide(utf8);
  // From 248 characters (260 - 12) a path gets the prefix. Windows does not normalise prefixed
  // paths, so FullPath first resolves relative parts.
  if (!wide || wide->size() < kClassicLimit || wide->starts_with(kLongPrefix)) return wide;
  const std::optional<std::wstring> full = FullPath(*wide);
  if (!full) return wide;
  // \\server\share becomes \\?\UNC\server\share: the two leading backslashes give way to the
  // prefix.
  if (full->starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full->substr(2);
  return std::wstring(kLongPrefix) + *full;
}

std::string Utf8Path(std::wstring_view wide) {
  std::wstring plain(wide);
  // Tested first, since a path with the UNC prefix also starts with the shorter one.
  if (wide.starts_with(kLongUncPrefix)) {
    plain = L"\\\\" + plain.substr(kLongUncPrefix.size());
  } else if (wide.starts_with(kLongPrefix)) {
    plain.erase(0, kLongPrefix.size());
  }
  if (plain.empty()) return {};
  const int size = static_cast<int>(plain.size());
  const int count = WideCharToMultiByte(CP_UTF8, 0, plain.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, plain.data(), size, utf8.data(), count, nullptr, nullptr);
  return utf8;
}
