#include "testsupport/scratch_folder.h"

#include <errno.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/statfs.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path Parent(ScratchPlace place) {
  struct statfs info;
  if (place == ScratchPlace::kMemory && statfs("/dev/shm", &info) == 0 && info.f_type == TMPFS_MAGIC) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

ScratchFolder::ScratchFolder(ScratchPlace place) {
  // Named after the program, so that a folder left by a killed run says whose it is.
  std::string pattern = (Parent(place) / (std::string(program_invocation_short_name) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  path_ = fs::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

InScratchFolder::InScratchFolder(ScratchPlace place) : folder_(place), previous_(fs::current_path()) {
  fs::current_path(folder_.Path());
}

InScratchFolder::~InScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}
