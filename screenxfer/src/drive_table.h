#pragma once
// Which host directory each drive letter stands for. On Windows, the system's own drives, each
// standing for its root ("C:\"). Elsewhere C: is the root of the file system and H: the user's
// home, unless SCREENXFER_DRIVES gives the table ("C=/;G=/srv/game;H=/home/ann").

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "drive_letters.h"

// The root of each drive (absolute, without a trailing separator except for the root of the
// file system), or none for a letter that stands for nothing.
using DriveRoots = std::array<std::optional<std::string>, kDriveCount>;

#ifndef _WIN32
// A table text such as "C=/;G=/srv/game". Entries that are not a letter, "=" and an absolute
// directory are skipped; a letter given twice keeps its last root.
DriveRoots ParseDriveTable(std::string_view table);
#endif

// The table the system gives now. Outside Windows, a SCREENXFER_DRIVES without a single usable
// entry is taken as unset, so that there is always a drive to stand on.
DriveRoots DriveRootsFromEnvironment();
