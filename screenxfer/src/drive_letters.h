#pragma once
// Drive letters as the PC writes them: A to Z, a name that begins with one ("C:\games").

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDriveCount = 26;  // A to Z

// 0 for A (or a) to 25 for Z; none for anything else.
std::optional<int> DriveNumberOf(char letter);
char DriveLetterOf(int drive);
// Whether the name starts with a drive letter and ":" ("C:\games", "c:x.dat").
bool HasDrivePrefix(std::string_view name);
// The name with its drive letter, if it starts with one, in upper case, as the PC writes it.
std::string WithUpperDriveLetter(std::string name);
