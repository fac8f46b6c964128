#include "directory_listing.h"

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include "directory_listing_rules.h"
#include "files/folder_lock_file.h"
#include "util/wide_text.h"

namespace {

enum class Kind { kDirectory, kFile, kOther };

// From the attributes the search reports; a link or junction costs a look at what it leads to.
Kind KindOf(const WIN32_FIND_DATAW& entry) {
  // Tested before the directory attribute, which a junction carries itself even when its target is
  // gone.
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    std::error_code error;
    // The bare name resolves against the working directory, which is the one being searched. With
    // the error code, a broken link gives kOther instead of an exception.
    const std::filesystem::file_status status = std::filesystem::status(entry.cFileName, error);
    if (std::filesystem::is_directory(status)) return Kind::kDirectory;
    return std::filesystem::is_regular_file(status) ? Kind::kFile : Kind::kOther;
  }
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Kind::kDirectory;
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0 ? Kind::kOther : Kind::kFile;
}

struct SearchClose {
  void operator()(HANDLE search) const { FindClose(search); }
};
using Search = std::unique_ptr<std::remove_pointer_t<HANDLE>, SearchClose>;

}  // namespace

DirectoryListing ReadWorkingDirectory(bool atDriveRoot) {
  WIN32_FIND_DATAW entry;
  const HANDLE found =
      FindFirstFileExW(L"*", FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A root without entries has not even "." and "..": what it lists is the same.
  if (found == INVALID_HANDLE_VALUE) return UnreadableDirectoryListing(atDriveRoot);
  // Owned only after the check above: INVALID_HANDLE_VALUE is not null, so the deleter would run
  // on it.
  const Search search(found);
  DirectoryListing listing;
  do {
    const std::string name = Utf8Text(entry.cFileName);
    switch (KindOf(entry)) {
      case Kind::kDirectory:
        // The hidden attribute keeps out directories only; a hidden file is still listed.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0 && IsListedDirectory(name, atDriveRoot)) {
          listing.directories.Add(name);
        }
        break;
      case Kind::kFile:
        if (name != kFolderLockFileName) listing.files.Add(name);
        break;
      case Kind::kOther: break;
    }
  } while (FindNextFileW(search.get(), &entry) != 0);
  return listing;
}
