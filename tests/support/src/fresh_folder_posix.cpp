#include "fresh_folder.h"

#include <errno.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/statfs.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Parent(ScratchPlace place) {
  struct statfs info;
  if (place == ScratchPlace::kMemory && statfs("/dev/shm", &info) == 0 && info.f_type == TMPFS_MAGIC) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

fs::path MakeFreshFolder(ScratchPlace place) {
  // Named after the program, so that a folder left by a killed run says whose it is.
  std::string pattern = (Parent(place) / (std::string(program_invocation_short_name) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  return pattern;
}
