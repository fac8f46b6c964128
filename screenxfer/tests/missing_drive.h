#pragma once
// A letter that stands for no drive of this system.

#include <windows.h>

#include "drive_letters.h"

inline int MissingDrive() {
  const DWORD present = GetLogicalDrives();
  int drive = kDriveCount - 1;
  while ((present & (DWORD{1} << drive)) != 0) --drive;
  return drive;
}
