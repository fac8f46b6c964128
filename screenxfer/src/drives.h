#pragma once
// The PC's drives on the host, for the whole process: one current drive, and a current
// directory kept for every drive (at first its root; for the drive that holds the process's
// working directory, that directory). Making a drive current changes the working directory to
// the drive's current directory. The table follows the environment (see drive_table.h); when
// the table changes, or something else changes the working directory, the state starts afresh
// from the working directory.

#include <optional>
#include <string>
#include <string_view>

#include "drive_table.h"

const DriveRoots& Drives();

// The drive that holds the working directory; none when the working directory lies on no drive.
std::optional<int> CurrentDrive();

// The host path of a drive's current directory; empty for a letter that stands for nothing.
std::string DriveDirectory(int drive);
bool AtDriveRoot(int drive);

// "C:\home\ann": the letter, ":\" and the drive's current directory below its root.
std::string DosPathOf(int drive);
// The same for any host path on a drive (of nested roots, the innermost); none off every drive.
std::optional<std::string> DosPathOf(const std::string& hostPath);

// Changes to the drive's current directory; on failure nothing changes.
bool MakeDriveCurrent(int drive);
// Whether MakeDriveCurrent would succeed now; the working directory is left as it was.
bool CanMakeDriveCurrent(int drive);

// Changes the current drive's current directory to a directory of it, named by its real name
// ("." and ".." included; ".." never climbs above the drive's root). On failure nothing changes.
bool EnterDirectory(std::string_view name);
// Makes the drive that holds a host directory current, with that directory as its current one.
// On failure (on no drive, or it cannot be entered) nothing changes.
bool EnterHostDirectory(const std::string& path);

// Where the process stands: the current drive and its current directory, or the working
// directory alone when it lies on no drive.
struct Place {
  std::optional<int> drive;
  std::string directory;
};
Place CurrentPlace();
// Makes the place's drive current and its directory that drive's current directory again.
bool ReturnTo(const Place& place);
