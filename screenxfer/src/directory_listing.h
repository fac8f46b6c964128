#pragma once
// The two lists of the file browser, read from the working directory: its subdirectories
// (without hidden ones, whose names start with a dot; "." and ".." only below a drive's root)
// and its regular files, hidden ones included, links to either counting as what they lead to.
// A directory that cannot be read lists only "." and ".." (below a drive's root).

#include "name_list.h"

struct DirectoryListing {
  CollectedNames directories;  // shown in upper case
  CollectedNames files;        // shown in lower case
};

DirectoryListing ReadWorkingDirectory(bool atDriveRoot);
