/*
 * Describes what stands at a path by lstat, so that a symbolic link is seen itself and not its
 * target, and names the link's owner when that is neither root nor the effective user.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "item_file_name.h"

namespace {

std::string UserName(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(4096);
  // An unknown user is no error but a null found, so both are tested; the number then serves as
  // the name.
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) return entry.pw_name;
  return "user " + std::to_string(user);
}

}  // namespace

std::optional<ItemFileName> ItemFileNameAt(const std::string& path) {
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  ItemFileName name{{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}, {}};
  if (S_ISLNK(status.st_mode) && status.st_uid != 0 && status.st_uid != ::geteuid()) {
    name.foreignLinkOwner = UserName(status.st_uid);
  }
  return name;
}
