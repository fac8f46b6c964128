#pragma once
// What the file browser's lists take, whatever the system reads the directory with.

#include <string_view>

#include "directory_listing.h"

// A subdirectory is listed unless hidden; "." and ".." only below a drive's root.
bool IsListedDirectory(std::string_view name, bool atDriveRoot);

// A directory that could be entered but not read: the way back is still there.
DirectoryListing UnreadableDirectoryListing(bool atDriveRoot);
