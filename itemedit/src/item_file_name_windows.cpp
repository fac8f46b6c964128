#include <optional>
#include <string>

#include "item_file_name.h"

// Making a symbolic link needs a privilege that other users of a folder do not have by default,
// so no link at the name is taken for another user's.
std::optional<ItemFileName> ItemFileNameAt(const std::string& path) {
  const std::optional<system_file::FileStatus> status = system_file::StatusAt(path);
  if (!status) return std::nullopt;
  return ItemFileName{status->identity, {}};
}
