/*
 * The tree's folders stand for drives through a drive table here, so paths below folder c are
 * spelled as paths on C:.
 */
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "file_browser_fixture.h"

void FileBrowserTest::UseTreeDrives(const std::string& table) const { UseDrives(table); }

int FileBrowserTest::TreeDrive() const { return 2; }

std::string FileBrowserTest::PcPath(const std::string& relative) const {
  // Drops the leading "c/", so "c/games" gives "C:\games"; the min keeps substr in range for "c",
  // which gives "C:\".
  std::string below = relative.substr(std::min<std::size_t>(relative.size(), 2));
  std::replace(below.begin(), below.end(), '/', '\\');
  return "C:\\" + below;
}

std::vector<std::string> FileBrowserTest::RowsOfFolderC(std::vector<std::string> rows) const { return rows; }

void FileBrowserTest::MakeLink(const std::string& target, const std::string& link) const {
  std::filesystem::create_symlink(target, At(link));
}
