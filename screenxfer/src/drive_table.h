#pragma once
// Which host directory each drive letter stands for: C: the root of the file system and H: the
// user's home, unless SCREENXFER_DRIVES gives the table ("C=/;G=/srv/game;H=/home/ann").

#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDriveCount = 26;  // A to Z

// The root of each drive (absolute, without a trailing slash except for "/"), or none for a
// letter that stands for nothing.
using DriveRoots = std::array<std::optional<std::string>, kDriveCount>;

// A table text such as "C=/;G=/srv/game". Entries that are not a letter, "=" and an absolute
// directory are skipped; a letter given twice keeps its last root.
DriveRoots ParseDriveTable(std::string_view table);

// The table the environment gives now. A SCREENXFER_DRIVES without a single usable entry is
// taken as unset, so that there is always a drive to stand on.
DriveRoots DriveRootsFromEnvironment();

// 0 for A (or a) to 25 for Z; none for anything else.
std::optional<int> DriveNumberOf(char letter);
char DriveLetterOf(int drive);
