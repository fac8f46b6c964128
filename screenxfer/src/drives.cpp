#include "drives.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string WorkingDirectory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string(1, '\0');
}

// Whether path is root or lies below it.
bool IsOnRoot(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// The drive whose root holds the path; of nested roots, the innermost.
std::optional<int> DriveOf(const DriveRoots& roots, const std::string& path) {
  std::optional<int> holder;
  for (int drive = 0; drive < kDriveCount; ++drive) {
    if (roots[drive] && IsOnRoot(path, *roots[drive]) && (!holder || roots[drive]->size() > roots[*holder]->size())) {
      holder = drive;
    }
  }
  return holder;
}

class DriveState {
 public:
  // Brings the state in line with the environment and the working directory.
  DriveState& Synced() {
    const std::string tableText = EnvironmentText("SCREENXFER_DRIVES") + '\n' + EnvironmentText("HOME");
    const std::string working = WorkingDirectory();
    if (tableText != tableText_) {
      tableText_ = tableText;
      roots_ = DriveRootsFromEnvironment();
      StartFrom(working);
    } else if (working != lastWorking_) {
      StartFrom(working);
    }
    return *this;
  }

  const DriveRoots& Roots() const { return roots_; }
  std::optional<int> Current() const { return current_; }
  const std::string& Directory(int drive) const { return directories_[drive]; }

  bool ChangeTo(int drive, const std::string& directory) {
    if (directory.empty() || chdir(directory.c_str()) != 0) return false;
    current_ = drive;
    directories_[drive] = directory;
    lastWorking_ = WorkingDirectory();
    return true;
  }

 private:
  void StartFrom(const std::string& working) {
    for (int drive = 0; drive < kDriveCount; ++drive) directories_[drive] = roots_[drive].value_or(std::string());
    current_ = DriveOf(roots_, working);
    if (current_) directories_[*current_] = working;
    lastWorking_ = working;
  }

  std::string tableText_;
  std::string lastWorking_;
  DriveRoots roots_;
  std::array<std::string, kDriveCount> directories_;
  std::optional<int> current_;
};

DriveState& State() {
  static DriveState state;
  return state.Synced();
}

bool IsValidDrive(int drive) { return drive >= 0 && drive < kDriveCount && State().Roots()[drive].has_value(); }

// The parent of a host directory, never above the drive's root.
std::string ParentWithin(const std::string& directory, const std::string& root) {
  if (directory.size() <= root.size()) return root;
  const std::size_t slash = directory.rfind('/');
  if (slash == std::string::npos || slash < root.size()) return root;
  return slash == 0 ? std::string("/") : directory.substr(0, slash);
}

// "C:\\games" for a path on a drive's root.
std::string DosPathBelow(int drive, const std::string& path) {
  std::string dosPath{DriveLetterOf(drive), ':', '\\'};
  const std::string& root = *State().Roots()[drive];
  const std::size_t below = root == "/" ? 1 : root.size() + 1;
  for (std::size_t i = below; i < path.size(); ++i) dosPath += path[i] == '/' ? '\\' : path[i];
  return dosPath;
}

}  // namespace

const DriveRoots& Drives() { return State().Roots(); }

std::optional<int> CurrentDrive() { return State().Current(); }

std::string DriveDirectory(int drive) { return IsValidDrive(drive) ? State().Directory(drive) : std::string(); }

bool AtDriveRoot(int drive) { return IsValidDrive(drive) && State().Directory(drive) == *State().Roots()[drive]; }

std::string DosPathOf(int drive) {
  if (!IsValidDrive(drive)) return std::string{DriveLetterOf(drive), ':', '\\'};
  return DosPathBelow(drive, State().Directory(drive));
}

std::optional<std::string> DosPathOf(const std::string& hostPath) {
  const std::optional<int> drive = DriveOf(State().Roots(), hostPath);
  if (!drive) return std::nullopt;
  return DosPathBelow(*drive, hostPath);
}

bool MakeDriveCurrent(int drive) { return IsValidDrive(drive) && State().ChangeTo(drive, State().Directory(drive)); }

bool CanMakeDriveCurrent(int drive) {
  if (!IsValidDrive(drive)) return false;
  // O_PATH: the way back must not need read permission on the working directory.
  const int here = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (here < 0) return access(State().Directory(drive).c_str(), X_OK) == 0;
  const bool entered = chdir(State().Directory(drive).c_str()) == 0;
  if (entered && fchdir(here) != 0) State().ChangeTo(drive, State().Directory(drive));
  close(here);
  return entered;
}

bool EnterDirectory(std::string_view name) {
  const std::optional<int> drive = CurrentDrive();
  if (!drive || name.empty() || name.find('/') != std::string_view::npos) return false;
  const std::string& root = *State().Roots()[*drive];
  const std::string& directory = State().Directory(*drive);
  if (name == ".") return State().ChangeTo(*drive, directory);
  if (name == "..") return State().ChangeTo(*drive, ParentWithin(directory, root));
  return State().ChangeTo(*drive, (directory == "/" ? directory : directory + '/') + std::string(name));
}

bool EnterHostDirectory(const std::string& path) {
  const std::optional<int> drive = DriveOf(State().Roots(), path);
  return drive && State().ChangeTo(*drive, path);
}

Place CurrentPlace() {
  const std::optional<int> drive = CurrentDrive();
  return {drive, drive ? State().Directory(*drive) : WorkingDirectory()};
}

bool ReturnTo(const Place& place) {
  if (!place.drive) return chdir(place.directory.c_str()) == 0;
  return MakeDriveCurrent(*place.drive) && IsOnRoot(place.directory, *State().Roots()[*place.drive]) &&
         State().ChangeTo(*place.drive, place.directory);
}
