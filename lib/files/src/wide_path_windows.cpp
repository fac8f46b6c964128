/*
 * Both ways the paths pass through the text helpers; the length test, the system's expansion and
 * the choice of prefix are made on the wide text.
 */
#include "wide_path_windows.h"

#include "util/wide_text.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
// CreateDirectoryW's limit, the lowest of the classic calls: room for an 8.3 name.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

std::optional<std::wstring> FullPath(const std::wstring& path) {
  // Asked without a buffer, the call returns a size that counts the closing null; the second call
  // returns the length without it, so the resize drops that null.
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  return full;
}

}  // namespace

std::wstring WidePath(const std::string& utf8) {
  std::wstring wide = WideText(utf8);
  if (wide.size() < kClassicLimit || wide.starts_with(kLongPrefix)) return wide;
  const std::optional<std::wstring> full = FullPath(wide);
  if (!full) return wide;
  // \\server\share\f becomes \\?\UNC\server\share\f: the new prefix stands in for the two leading
  // backslashes.
  if (full->starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full->substr(2);
  return std::wstring(kLongPrefix) + *full;
}

std::string Utf8Path(std::wstring_view wide) {
  // Tested first, since this prefix also begins with the shorter one.
  if (wide.starts_with(kLongUncPrefix)) return Utf8Text(L"\\\\" + std::wstring(wide.substr(kLongUncPrefix.size())));
  if (wide.starts_with(kLongPrefix)) wide.remove_prefix(kLongPrefix.size());
  return Utf8Text(wide);
}
