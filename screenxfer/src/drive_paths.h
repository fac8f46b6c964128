#pragma once
// Names as the users of the PC write them, on the host: "C:\games\worlds.dat", "D:fb\a.dat",
// "..\x.dat" are translated through the drive table (drive_table.h) and the drives' current
// directories (drives.h).

#include <string>
#include <string_view>

#include "drives.h"

// The host path (absolute) that a name written on the PC stands for, seen from a place:
// - "X:\path" below drive X's root, "X:path" below drive X's current directory;
// - "\path" below the root of the place's drive, any other name below the place's directory
//   (off every drive, "/" is the root);
// - "/path" is the host path it says, with its names exact and only slashes separating; it may
//   lead onto any drive, but from a place on a drive to nowhere off the drives (empty);
// otherwise backslashes and slashes both separate, "." is dropped, ".." never climbs above the root, and
// each component names the entry of exactly that name, else the one entry whose name differs
// only in the case of its letters, else stays as written.
// Empty when X stands for no place: the empty path names no file, so opening or creating it
// fails like a missing file.
std::string HostPathOf(std::string_view name, const Place& from);

// The entry of that real name in a host directory, with no translation of either.
std::string HostPathIn(const std::string& directory, std::string_view name);

// A name given on the command line: one written the PC's way (with a backslash, or a drive
// letter and ":" in front) is translated from where the process stands; any other is a host path
// and used as it stands.
std::string HostPathOfArgument(std::string_view name);
