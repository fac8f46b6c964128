/*
 * Ties a folder's life to an object, and can make that folder the current one meanwhile.
 */
#include "testsupport/scratch_folder.h"

#include <filesystem>
#include <system_error>

#include "fresh_folder.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(ScratchPlace place) : path_(fs::canonical(MakeFreshFolder(place))) {}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

InScratchFolder::InScratchFolder(ScratchPlace place) : folder_(place), previous_(fs::current_path()) {
  fs::current_path(folder_.Path());
}

// The body runs before folder_ is destroyed, so the process has left the folder by the time it is
// removed.
InScratchFolder::~InScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}
