#pragma once
// The two lists of the file browser, read from the working directory: its subdirectories
// (without hidden ones, whose names start with a dot or, on Windows, that the system marks
// hidden; "." and ".." only below a drive's root) and its regular files, hidden ones included,
// links to either counting as what they lead to. A directory that cannot be read lists only "."
// and ".." (below a drive's root). On Windows the file that folder locks are taken on is left out.

#include "name_list.h"

struct DirectoryListing {
  CollectedNames directories{LetterCase::kUpper};
  CollectedNames files{LetterCase::kLower};
};

#ifdef _WIN32
DirectoryListing ReadWorkingDirectory(bool atDriveRoot);
#else
#include <dirent.h>

// How the entries are read, one at a time (readdir, or what a test puts in its place).
using EntryReader = dirent* (*)(DIR*);

// Only an entry of unknown type, or a link, costs a look at the file itself.
DirectoryListing ReadWorkingDirectory(bool atDriveRoot, EntryReader readEntry = readdir);
#endif
