#include "testsupport/read_only_folder.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace fs = std::filesystem;

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
  if (::geteuid() != 0) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    error_ = EACCES;
    return;
  }
  const char* path = folder_.c_str();
  if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0) {
    whyNot_ = std::string("cannot bind-mount the folder (") + std::strerror(errno) + ")";
    return;
  }
  mounted_ = true;
  // Each file in it is a writable mount of its own, as a file of its own mode is in a folder of
  // another's: only the folder refuses.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    const char* file = entry.path().c_str();
    if (::mount(file, file, nullptr, MS_BIND, nullptr) != 0) {
      whyNot_ = std::string("cannot bind-mount a file (") + std::strerror(errno) + ")";
      return;
    }
  }
  if (::mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    whyNot_ = std::string("cannot make the mount read-only (") + std::strerror(errno) + ")";
    return;
  }
  error_ = EROFS;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (mounted_) {
    ::umount2(folder_.c_str(), MNT_DETACH);
  } else if (error_ == EACCES) {
    fs::permissions(folder_, fs::perms::owner_all);
  }
}
