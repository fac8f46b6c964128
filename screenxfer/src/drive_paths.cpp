/*
 * Translates a PC name such as "C:\games\a.dat" into a host path by walking its components down
 * from the drive's root. HostPathOf splits the name and EntryNamed finds how each component is
 * really spelled on disk. A name without a letter, colon and separator in front, or on a drive
 * without a root, comes back unchanged.
 */
#include "drive_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "drives.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringLetterCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  }
  return true;
}

std::string Joined(const std::string& directory, std::string_view name) {
  // The directory must not be empty; "/" already ends in the slash and gets no second one.
  return (directory.back() == '/' ? directory : directory + '/') + std::string(name);
}

// The name of the entry of the directory that the component names.
std::string EntryNamed(const std::string& directory, std::string_view component) {
  struct stat info;
  // An exact match wins without a scan. As lstat does not follow links, a dangling link counts as
  // an entry too.
  if (lstat(Joined(directory, component).c_str(), &info) == 0) return std::string(component);
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(directory.c_str()), closedir);
  if (!entries) return std::string(component);
  std::optional<std::string> match;
  while (const dirent* entry = readdir(entries.get())) {
    if (!EqualIgnoringLetterCase(entry->d_name, component)) continue;
    if (match) return std::string(component);  // two candidates: none is meant more than the other
    match = entry->d_name;
  }
  // Without a match the name stays as written, so a file yet to be created still gets a path.
  return match.value_or(std::string(component));
}

}  // namespace

std::string HostPathOf(std::string_view name) {
  if (name.size() < 3 || name[1] != ':' || !IsSeparator(name[2])) return std::string(name);
  const std::optional<int> drive = DriveNumberOf(name[0]);
  if (!drive || !Drives()[*drive]) return std::string(name);
  const std::string& root = *Drives()[*drive];

  std::string path = root;
  std::vector<std::size_t> parentLengths;  // path's length before each component below the root
  std::string_view rest = name.substr(3);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const std::string_view component = rest.substr(0, end);
    // The last component has no separator after it, so the count is capped: for "b", end is 1 and
    // 1 character is removed, not 2.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!parentLengths.empty()) {
        path.resize(parentLengths.back());
        parentLengths.pop_back();
      }
      continue;
    }
    // Noted before the component is added: from "/", "a\b" notes 1 and 2 and gives "/a/b", and a
    // following ".." cuts it back to 2, "/a".
    parentLengths.push_back(path.size());
    path = Joined(path, EntryNamed(path, component));
  }
  return path;
}
