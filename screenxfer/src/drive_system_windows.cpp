/*
 * Answers the drive code's questions about the working directory and the form of paths through
 * Win32 calls. Text is UTF-8 on the callers' side and wide on the system's, and is converted at
 * each call. Paths reported by the system get an upper-case drive letter, so that they compare
 * equal as plain strings.
 */
#include "drive_system.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "util/wide_text.h"

std::string WorkingDirectory() {
  // The first call returns the size with the terminating null, the second the length without it,
  // so the resize drops the null.
  std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
  path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
  return WithUpperDriveLetter(Utf8Text(path));
}

bool ChangeWorkingDirectory(const std::string& directory) {
  return SetCurrentDirectoryW(WideText(directory).c_str()) != 0;
}

// The mask of present drives as text: it changes when a drive appears or goes.
std::string DriveTableSource() { return std::to_string(GetLogicalDrives()); }

std::string_view PathSeparators() { return "\\/"; }

bool IsOnRoot(const std::string& path, const std::string& root) {
  // The length test must come before path[2] is read: a bare "C:" is shorter than the root "C:\"
  // and is refused.
  return HasDrivePrefix(path) && DriveNumberOf(path[0]) == DriveNumberOf(root[0]) && path.size() >= root.size() &&
         PathSeparators().find(path[2]) != std::string_view::npos;
}

std::optional<int> DriveOf(const DriveRoots& roots, const std::string& path) {
  // A path names its drive itself, so no search through the roots is needed.
  if (!HasDrivePrefix(path)) return std::nullopt;
  const std::optional<int> drive = DriveNumberOf(path[0]);
  if (!roots[*drive] || !IsOnRoot(path, *roots[*drive])) return std::nullopt;
  return drive;
}

// What the system keeps as the drive's current folder: the one the command shell left there, else
// its root.
std::string FirstDirectoryOf(int drive, const std::string&) {
  // "C:" without a backslash means the current folder of that drive, which GetFullPathNameW then
  // spells out.
  const wchar_t name[] = {static_cast<wchar_t>(DriveLetterOf(drive)), L':', L'\0'};
  std::wstring path(GetFullPathNameW(name, 0, nullptr, nullptr), L'\0');
  path.resize(GetFullPathNameW(name, static_cast<DWORD>(path.size()), path.data(), nullptr));
  return WithUpperDriveLetter(Utf8Text(path));
}

std::string ParentWithin(const std::string& directory, const std::string& root) {
  const std::size_t separator = directory.find_last_of(PathSeparators());
  // In "C:\games" the separator is at 2, inside the root of 3 characters, so the root is returned
  // whole; cutting there would leave "C:", which names the drive's current folder. "C:\a\b" is cut
  // at 4 to "C:\a".
  if (directory.size() <= root.size() || separator == std::string::npos || separator < root.size()) return root;
  return directory.substr(0, separator);
}

// The host's paths are the PC's already.
std::string DosPathBelow(int, const std::string&, const std::string& path) { return WithUpperDriveLetter(path); }

// A drive without its medium, or a folder the user may not enter, is refused.
EntryTrial TryEntering(const std::string& directory) {
  const std::string here = WorkingDirectory();
  if (!ChangeWorkingDirectory(directory)) return EntryTrial::kRefused;
  return ChangeWorkingDirectory(here) ? EntryTrial::kCameBack : EntryTrial::kStayed;
}
