/*
 * Keeps the process in a temporary folder for an object's lifetime; the item file is read and
 * replaced in whichever folder is current.
 */
#include "item_file_scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "item_file.h"

InScratchFolder::InScratchFolder() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  // Made once per process, so later objects reuse this folder and the files left in it.
  static const std::string folder = [] {
    char name[] = "/tmp/item-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    return std::string(name);
  }();
  if (previous_ < 0 || chdir(folder.c_str()) != 0) std::abort();
}

InScratchFolder::~InScratchFolder() {
  if (fchdir(previous_) != 0) std::abort();
  close(previous_);
}

ItemFileBytes ReadItemFile() {
  std::ifstream in(kItemFileName, std::ios::binary);
  return ItemFileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteItemFile(const ItemFileBytes& bytes) {
  // The temporary stream is flushed and closed as this statement ends, before a caller can read
  // back.
  std::ofstream(kItemFileName, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
