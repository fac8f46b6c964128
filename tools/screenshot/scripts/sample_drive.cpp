/*
 * Builds a temporary home with a copied world, points SCREENXFER_DRIVES at it and enters it; the
 * destructor undoes this.
 */
#include "sample_drive.h"

#include <stdlib.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

SampleDrive::SampleDrive(const fs::path& samples) {
  if (const char* table = getenv("SCREENXFER_DRIVES")) savedTable_ = table;
  std::string pattern = (fs::temp_directory_path() / "screenshots-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then names the real folder.
  if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("cannot make a folder", pattern, {});
  root_ = fs::canonical(pattern);
  const fs::path home = root_ / "home";
  fs::create_directories(home);
  fs::copy(samples, World(), fs::copy_options::recursive);
  setenv("SCREENXFER_DRIVES", ("C=" + root_.string() + ";H=" + home.string()).c_str(), 1);
  Enter("");
}

fs::path SampleDrive::World() const { return root_ / "home" / "world"; }

void SampleDrive::Enter(std::string_view folder) const { fs::current_path(World() / folder); }

SampleDrive::~SampleDrive() {
  // Leaves the tree before it is deleted.
  fs::current_path(startDirectory_);
  // An empty optional means the variable was unset, so it is removed again.
  if (savedTable_) {
    setenv("SCREENXFER_DRIVES", savedTable_->c_str(), 1);
  } else {
    unsetenv("SCREENXFER_DRIVES");
  }
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}
