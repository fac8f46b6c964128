#pragma once
// Names as the users of the PC wrote them, on the host: "C:\games\worlds.dat" is translated
// through the drive table (drive_table.h); any other name is used as it stands.

#include <string>
#include <string_view>

// A name that is a letter (either case), ":" and a backslash or slash, on a drive of the table,
// becomes the host path below that drive's root: backslashes become slashes, "." is dropped,
// ".." never climbs above the root, and each component names the entry of exactly that name,
// else the one entry whose name differs only in the case of its letters, else stays as written.
// Every other name is returned unchanged.
std::string HostPathOf(std::string_view name);
