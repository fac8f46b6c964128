#pragma once
// What stands at the item file's name, a link not followed, so that an opening acts only on a
// name it has checked: a symbolic link that another user put there (in a folder others may
// write) is not followed, as a sticky folder's rules would have it; the running user's own link,
// or root's, is.

#include <optional>
#include <string>

#include "files/system_file.h"

struct ItemFileName {
  FileIdentity identity;  // of the name itself: a link's own
  // The user who owns a symbolic link at the name, when that is neither the running user nor root.
  std::optional<std::string> foreignLinkOwner;
};

// None when nothing stands at the name (errno says why).
std::optional<ItemFileName> ItemFileNameAt(const std::string& path);
