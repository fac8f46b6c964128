#include "drive_paths.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/utf8_path.h"

namespace fs = std::filesystem;

std::string HostPathIn(const std::string& directory, std::string_view name) {
  return (directory.back() == '\\' ? directory : directory + '\\') + std::string(name);
}

// Windows itself reads names the PC's way, and its file systems match names whatever the case
// of their letters: what is left is to make the path whole, without "." and "..".
std::string HostPathOf(std::string_view name, const Place& from) {
  std::string base = from.directory;
  if (HasDrivePrefix(name)) {
    const int drive = *DriveNumberOf(name[0]);
    if (!Drives()[drive]) return std::string();
    base = DriveDirectory(drive);
    name.remove_prefix(2);
  }
  // A name from the root ("\games") takes the drive of the place it is read from.
  fs::path whole = (PathOfUtf8(base) / PathOfUtf8(name)).lexically_normal();
  if (!whole.has_filename() && whole.has_relative_path()) whole = whole.parent_path();
  // Written as the drives keep their paths, so that the two compare.
  return WithUpperDriveLetter(Utf8OfPath(whole));
}

// Every name is written the PC's way there.
std::string HostPathOfArgument(std::string_view name) { return HostPathOf(name, CurrentPlace()); }
