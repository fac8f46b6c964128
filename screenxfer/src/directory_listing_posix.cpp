/*
 * Sorts the working directory's entries into directories and files, reading them through the
 * function the caller passes in. Each entry is classified by KindOf first, and a directory's name
 * must then pass the shared listing rules. When the directory cannot be opened, those rules supply
 * the whole listing.
 */
#include "directory_listing.h"

#include <sys/stat.h>

#include <memory>
#include <string_view>

#include "directory_listing_rules.h"

namespace {

enum class Kind { kDirectory, kFile, kOther };

// From the entry's type where the file system reports it; links are followed.
Kind KindOf(DIR* directory, const dirent& entry) {
  if (entry.d_type == DT_DIR) return Kind::kDirectory;
  if (entry.d_type == DT_REG) return Kind::kFile;
  // Only a link, or a type the file system did not report, goes on to the cost of a stat.
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return Kind::kOther;
  struct stat info;
  // With flags 0 the link is followed: one to a directory counts as a directory, a dangling one as
  // kOther.
  if (fstatat(dirfd(directory), entry.d_name, &info, 0) != 0) return Kind::kOther;
  if (S_ISDIR(info.st_mode)) return Kind::kDirectory;
  return S_ISREG(info.st_mode) ? Kind::kFile : Kind::kOther;
}

}  // namespace

DirectoryListing ReadWorkingDirectory(bool atDriveRoot, EntryReader readEntry) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
  if (!directory) return UnreadableDirectoryListing(atDriveRoot);
  DirectoryListing listing;
  while (const dirent* entry = readEntry(directory.get())) {
    const std::string_view name = entry->d_name;
    switch (KindOf(directory.get(), *entry)) {
      case Kind::kDirectory:
        if (IsListedDirectory(name, atDriveRoot)) listing.directories.Add(name);
        break;
      case Kind::kFile: listing.files.Add(name); break;
      case Kind::kOther: break;
    }
  }
  return listing;
}
