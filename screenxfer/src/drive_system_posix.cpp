/*
 * Answers the drive code's questions about the working directory and the form of paths through
 * POSIX calls. The path functions work on text alone, without looking at the disk, and count on
 * roots without a trailing slash, except "/" itself.
 */
#include "drive_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  // A variable's value cannot contain a NUL, so a single one tells an unset variable from one set
  // to nothing.
  return value != nullptr ? std::string(value) : std::string(1, '\0');
}

}  // namespace

std::string WorkingDirectory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

bool ChangeWorkingDirectory(const std::string& directory) { return chdir(directory.c_str()) == 0; }

std::string DriveTableSource() { return EnvironmentText("SCREENXFER_DRIVES") + '\n' + EnvironmentText("HOME"); }

std::string_view PathSeparators() { return "/"; }

bool IsOnRoot(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  // The character after the root must be a slash: "/srv/game" holds "/srv/game/a" but not
  // "/srv/games".
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

std::optional<int> DriveOf(const DriveRoots& roots, const std::string& path) {
  std::optional<int> holder;
  for (int drive = 0; drive < kDriveCount; ++drive) {
    // The longest root that holds the path is the innermost: "/home/ann/x" goes to "/home/ann"
    // rather than "/". Between equal roots the lower letter stays.
    if (roots[drive] && IsOnRoot(path, *roots[drive]) && (!holder || roots[drive]->size() > roots[*holder]->size())) {
      holder = drive;
    }
  }
  return holder;
}

std::string FirstDirectoryOf(int, const std::string& root) { return root; }

std::string ParentWithin(const std::string& directory, const std::string& root) {
  if (directory.size() <= root.size()) return root;
  const std::size_t slash = directory.rfind('/');
  // For root "/srv/game", the parent of "/srv/game/a" is cut at slash 9, just past the root; a
  // slash any earlier would climb above it.
  if (slash == std::string::npos || slash < root.size()) return root;
  return slash == 0 ? std::string("/") : directory.substr(0, slash);
}

std::string DosPathBelow(int drive, const std::string& root, const std::string& path) {
  std::string dosPath{DriveLetterOf(drive), ':', '\\'};
  // Skips the root and the slash after it: with "/srv/game" as G:, "/srv/game/a/b" is copied from
  // 10 and gives "G:\a\b". For the root itself the loop does not run, leaving "G:\".
  const std::size_t below = root == "/" ? 1 : root.size() + 1;
  for (std::size_t i = below; i < path.size(); ++i) dosPath += path[i] == '/' ? '\\' : path[i];
  return dosPath;
}

EntryTrial TryEntering(const std::string& directory) {
  // O_PATH: the way back must not need read permission on the working directory.
  const int here = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  // Without a handle on the working directory there would be no way back, so permission is asked
  // for and nothing is entered.
  if (here < 0) return access(directory.c_str(), X_OK) == 0 ? EntryTrial::kCameBack : EntryTrial::kRefused;
  EntryTrial trial = EntryTrial::kRefused;
  if (chdir(directory.c_str()) == 0) trial = fchdir(here) == 0 ? EntryTrial::kCameBack : EntryTrial::kStayed;
  close(here);
  return trial;
}
