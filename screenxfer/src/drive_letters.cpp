#include "drive_letters.h"

#include <optional>
#include <string>
#include <string_view>

std::optional<int> DriveNumberOf(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  return std::nullopt;
}

// The number is not checked: it must be 0 to 25.
char DriveLetterOf(int drive) { return static_cast<char>('A' + drive); }

bool HasDrivePrefix(std::string_view name) { return name.size() >= 2 && name[1] == ':' && DriveNumberOf(name[0]); }

std::string WithUpperDriveLetter(std::string path) {
  if (HasDrivePrefix(path)) path[0] = DriveLetterOf(*DriveNumberOf(path[0]));
  return path;
}
