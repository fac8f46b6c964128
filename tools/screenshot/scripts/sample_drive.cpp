/*
 * Sets up a temporary drive root, points SCREENXFER_DRIVES at it and moves the process inside; the
 * destructor undoes these steps in reverse. The variable and the working directory belong to the
 * whole process, so lifetimes of two objects must not overlap.
 */
#include "sample_drive.h"

#include <stdlib.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

SampleDrive::SampleDrive(const fs::path& samples) {
  if (const char* table = getenv("SCREENXFER_DRIVES")) savedTable_ = table;
  std::string pattern = (fs::temp_directory_path() / "screenshots-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("cannot make a folder", pattern, {});
  root_ = fs::canonical(pattern);
  const fs::path screens = root_ / "SCREENS";
  fs::create_directories(screens / "backup");
  fs::create_directories(root_ / "ITEMS");
  for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), screens / entry.path().filename());
  }
  setenv("SCREENXFER_DRIVES", ("C=" + root_.string()).c_str(), 1);
  Enter("SCREENS");
}

void SampleDrive::Enter(std::string_view folder) const { fs::current_path(root_ / folder); }

SampleDrive::~SampleDrive() {
  // Leaves the temporary folder before it is removed.
  fs::current_path(startDirectory_);
  if (savedTable_) {
    setenv("SCREENXFER_DRIVES", savedTable_->c_str(), 1);
  } else {
    unsetenv("SCREENXFER_DRIVES");
  }
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}
