/*
 * The lock is a FolderLock inside the Holder, so it is taken while the constructor runs and lasts
 * as long as the unique_ptr keeps the Holder.
 */
#include "testsupport/held_folder_lock.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "files/folder_lock.h"

namespace {

FolderLock Locked(const std::string& folder) {
  std::optional<FolderLock> lock = FolderLock::Take(folder, nullptr);
  if (!lock) throw std::runtime_error("could not lock " + folder);
  return std::move(*lock);
}

}  // namespace

struct HeldFolderLock::Holder {
  FolderLock lock;
};

HeldFolderLock::HeldFolderLock(const std::string& folder) : holder_(std::make_unique<Holder>(Locked(folder))) {}

// Defaulted here because unique_ptr can delete a Holder only where the type is complete.
HeldFolderLock::~HeldFolderLock() = default;
