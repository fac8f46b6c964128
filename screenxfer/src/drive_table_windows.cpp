/*
 * Turns the bit mask of GetLogicalDrives, bit 0 for A:, into roots such as "C:\" for bit 2.
 */
#include "drive_table.h"

#include "drive_letters.h"

#include <windows.h>

#include <string>

DriveRoots DriveRootsFromEnvironment() {
  DriveRoots roots;
  const DWORD present = GetLogicalDrives();
  for (int drive = 0; drive < kDriveCount; ++drive) {
    if ((present & (DWORD{1} << drive)) != 0) roots[drive] = std::string{DriveLetterOf(drive), ':', '\\'};
  }
  return roots;
}
