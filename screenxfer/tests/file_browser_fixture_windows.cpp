/*
 * Gives the browser fixture its Windows half, where the test tree is an ordinary folder on a real
 * drive: drive number and PC paths are taken from the tree's own path.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drive_letters.h"
#include "file_browser_fixture.h"
#include "util/utf8_path.h"

// The drives are the system's own.
void FileBrowserTest::UseTreeDrives(const std::string&) const {}

int FileBrowserTest::TreeDrive() const { return *DriveNumberOf(At("")[0]); }

std::string FileBrowserTest::PcPath(const std::string& relative) const { return WithUpperDriveLetter(At(relative)); }

std::vector<std::string> FileBrowserTest::RowsOfFolderC(std::vector<std::string> rows) const {
  rows.insert(rows.begin(), {".", ".."});
  return rows;
}

// Windows makes symbolic links only with a privilege, and wine none.
void FileBrowserTest::MakeLink(const std::string& target, const std::string& link) const {
  // The target is relative to the link's folder. It must exist already, or a folder would be stood
  // in for by a file.
  const std::filesystem::path targetPath = PathOfUtf8(At(link)).parent_path() / PathOfUtf8(target);
  if (std::filesystem::is_directory(targetPath)) {
    MakeDirectory(link);
  } else {
    MakeFile(link);
  }
}
