/*
 * Each object changes the system when made and undoes it when destroyed: one mounts a small tmpfs,
 * the other lowers this process's file size limit. Files a test needs on the tmpfs go in before
 * FillUp.
 */
#include "full_storage.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

std::unique_ptr<FullFileSystem> FullFileSystem::Mount(const std::filesystem::path& parent, std::size_t bytes,
                                                      std::string* whyNot) {
  std::filesystem::path path = parent / "small-tmpfs";
  std::filesystem::create_directory(path);
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    *whyNot = std::string("cannot mount a tmpfs here (") + std::strerror(errno) + "); this needs root";
    return nullptr;
  }
  // The constructor is private, out of std::make_unique's reach.
  return std::unique_ptr<FullFileSystem>(new FullFileSystem(std::move(path)));
}

// MNT_DETACH unmounts even while a program still has files open there, where a plain unmount would
// fail with EBUSY.
FullFileSystem::~FullFileSystem() { umount2(path_.c_str(), MNT_DETACH); }

void FullFileSystem::FillUp() const {
  const int fd = open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'f');
  // Whole blocks first, then single bytes for what a partial block may still take.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, block.data(), 1) > 0) {
  }
  // The filler stays, as deleting it would free its blocks.
  close(fd);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limit = saved_;
  // Only the soft limit changes; with the hard one kept, the destructor can raise it again without
  // privileges.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
