#include "drive_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The name of the entry of the directory that the component names.
std::string EntryNamed(const std::string& directory, std::string_view component) {
  struct stat info;
  if (lstat(HostPathIn(directory, component).c_str(), &info) == 0) return std::string(component);
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(directory.c_str()), closedir);
  if (!entries) return std::string(component);
  std::optional<std::string> match;
  while (const dirent* entry = readdir(entries.get())) {
    if (!EqualIgnoringLetterCase(entry->d_name, component)) continue;
    if (match) return std::string(component);  // two candidates: none is meant more than the other
    match = entry->d_name;
  }
  return match.value_or(std::string(component));
}

// A path that walks down from a root and back up, never above it.
class PathBelowRoot {
 public:
  explicit PathBelowRoot(std::string root) : path_(std::move(root)) {}

  // Down into each component of a host directory below the root: real names, as they are.
  void EnterHostDirectory(const std::string& directory) {
    std::string_view below = std::string_view(directory).substr(std::min(path_.size(), directory.size()));
    while (!below.empty()) {
      const std::size_t end = std::min(below.find('/'), below.size());
      if (end > 0) Down(std::string(below.substr(0, end)));
      below.remove_prefix(std::min(end + 1, below.size()));
    }
  }

  void Follow(std::string_view written) {
    while (!written.empty()) {
      const std::size_t end = std::min(written.find_first_of("\\/"), written.size());
      const std::string_view component = written.substr(0, end);
      written.remove_prefix(std::min(end + 1, written.size()));
      if (component.empty() || component == ".") continue;
      if (component == "..") {
        Up();
      } else {
        Down(EntryNamed(path_, component));
      }
    }
  }

  const std::string& Path() const { return path_; }

 private:
  void Down(const std::string& name) {
    parentLengths_.push_back(path_.size());
    path_ = HostPathIn(path_, name);
  }
  void Up() {
    if (parentLengths_.empty()) return;
    path_.resize(parentLengths_.back());
    parentLengths_.pop_back();
  }

  std::string path_;
  std::vector<std::size_t> parentLengths_;  // the path's length before each component
};

// A name written the Linux way: exact names, only "/" separates. It may lead anywhere on the
// drives, or anywhere at all for a process that stands off every drive.
std::string LinuxPathOf(std::string_view name, const Place& from) {
  std::vector<std::string_view> components;
  while (!name.empty()) {
    const std::size_t end = std::min(name.find('/'), name.size());
    const std::string_view component = name.substr(0, end);
    name.remove_prefix(std::min(end + 1, name.size()));
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
  }
  // Made whole rather than assigned "/" afterwards: GCC 12 at -O3 takes that assignment for an
  // overlapping copy (-Wrestrict).
  std::string path(components.empty() ? 1 : 0, '/');
  for (const std::string_view component : components) (path += '/') += component;
  if (from.drive && !DosPathOf(path)) return std::string();
  return path;
}

}  // namespace

std::string HostPathIn(const std::string& directory, std::string_view name) {
  return (directory.back() == '/' ? directory : directory + '/') + std::string(name);
}

std::string HostPathOf(std::string_view name, const Place& from) {
  if (!name.empty() && name.front() == '/') return LinuxPathOf(name, from);
  const std::optional<std::string>* root = nullptr;
  std::string directory = from.directory;
  if (HasDrivePrefix(name)) {
    const int drive = *DriveNumberOf(name[0]);
    root = &Drives()[drive];
    if (!*root) return std::string();
    directory = DriveDirectory(drive);
    name.remove_prefix(2);
  } else if (from.drive) {
    root = &Drives()[*from.drive];
  }
  PathBelowRoot path(root && *root ? **root : std::string("/"));
  if (name.empty() || !IsSeparator(name.front())) path.EnterHostDirectory(directory);
  path.Follow(name);
  return path.Path();
}

std::string HostPathOfArgument(std::string_view name) {
  if (!HasDrivePrefix(name) && name.find('\\') == std::string_view::npos) return std::string(name);
  return HostPathOf(name, CurrentPlace());
}
