/*
 * Decides which directory names a listing shows, and what it holds when nothing could be read.
 */
#include "directory_listing_rules.h"

#include <string_view>

bool IsListedDirectory(std::string_view name, bool atDriveRoot) {
  if (name == "." || name == "..") return !atDriveRoot;
  // The name must not be empty, as front() needs a character.
  return name.front() != '.';
}

DirectoryListing UnreadableDirectoryListing(bool atDriveRoot) {
  DirectoryListing listing;
  if (!atDriveRoot) {
    for (const char* name : {".", ".."}) listing.directories.Add(name);
  }
  return listing;
}
