/*
 * Builds the drive table from a text of letter=directory entries or, when that gives no drive,
 * from "/" for C: and the home directory for H:.
 */
#include "drive_table.h"

#include "drive_letters.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Without trailing slashes, and through symbolic links when the directory exists, so that it
// compares with what getcwd reports.
std::string NormalRoot(std::string_view root) {
  std::string path(root);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  char resolved[PATH_MAX];
  // When realpath fails, for instance because the directory does not exist, the text without its
  // trailing slashes is kept, so the letter still gets a root.
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

bool AnyDrive(const DriveRoots& roots) {
  for (const auto& root : roots) {
    if (root) return true;
  }
  return false;
}

}  // namespace

DriveRoots ParseDriveTable(std::string_view table) {
  DriveRoots roots;
  while (!table.empty()) {
    // For the last entry find gives npos: substr(0, npos) then takes the whole rest, and the table
    // becomes empty, which ends the loop.
    const std::size_t end = table.find(';');
    const std::string_view entry = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    if (entry.size() < 3 || entry[1] != '=' || entry[2] != '/') continue;
    const std::optional<int> drive = DriveNumberOf(entry[0]);
    if (drive) roots[*drive] = NormalRoot(entry.substr(2));
  }
  return roots;
}

DriveRoots DriveRootsFromEnvironment() {
  if (const char* table = std::getenv("SCREENXFER_DRIVES")) {
    DriveRoots roots = ParseDriveTable(table);
    if (AnyDrive(roots)) return roots;
  }
  DriveRoots roots;
  roots['C' - 'A'] = "/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') roots['H' - 'A'] = NormalRoot(home);
  return roots;
}
