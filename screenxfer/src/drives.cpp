/*
 * Keeps the process's current drive and a directory for every letter in one static DriveState. The
 * functions reach it through State(), which first compares the table's source and the working
 * directory with those last seen, and starts afresh when either differs. Moves onto a drive go
 * through ChangeTo, which changes the working directory and the record together.
 */
#include "drives.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "drive_paths.h"
#include "drive_system.h"

namespace {

// A letter without a root has an empty directory, and current_ is empty while the working
// directory lies on no drive.
class DriveState {
 public:
  // Brings the state in line with the drive table and the working directory.
  DriveState& Synced() {
    std::string tableSource = DriveTableSource();
    const std::string working = WorkingDirectory();
    // The source text is never empty, holding at least a newline or a digit, so the first call
    // differs from the initial tableSource_ and loads the table.
    if (tableSource != tableSource_) {
      tableSource_ = std::move(tableSource);
      roots_ = DriveRootsFromEnvironment();
      StartFrom(working);
    } else if (working != lastWorking_) {
      // This resets the directories of the other drives too, not only that of the drive now stood
      // on.
      StartFrom(working);
    }
    return *this;
  }

  const DriveRoots& Roots() const { return roots_; }
  std::optional<int> Current() const { return current_; }
  const std::string& Directory(int drive) const { return directories_[drive]; }

  bool ChangeTo(int drive, const std::string& directory) {
    // The system is asked first and the fields are set after it, so a refused change leaves the
    // state as it was. An empty directory belongs to a letter without a root.
    if (directory.empty() || !ChangeWorkingDirectory(directory)) return false;
    current_ = drive;
    directories_[drive] = directory;
    // Read back rather than copied from the argument: through a symbolic link the system reports
    // another path, and the next Synced would take the difference for an outside change and start
    // afresh.
    lastWorking_ = WorkingDirectory();
    return true;
  }

 private:
  void StartFrom(const std::string& working) {
    for (int drive = 0; drive < kDriveCount; ++drive) {
      directories_[drive] = roots_[drive] ? FirstDirectoryOf(drive, *roots_[drive]) : std::string();
    }
    // Needs roots_ to be loaded already. With C: at "/" and H: at "/home/ann", working in
    // "/home/ann/x" makes H: current there and leaves C: at "/".
    current_ = DriveOf(roots_, working);
    if (current_) directories_[*current_] = working;
    lastWorking_ = working;
  }

  std::string tableSource_;
  std::string lastWorking_;
  DriveRoots roots_;
  std::array<std::string, kDriveCount> directories_;
  std::optional<int> current_;
};

DriveState& State() {
  static DriveState state;
  return state.Synced();
}

// The range is tested first because the number indexes the array of roots.
bool IsValidDrive(int drive) { return drive >= 0 && drive < kDriveCount && State().Roots()[drive].has_value(); }

}  // namespace

const DriveRoots& Drives() { return State().Roots(); }

std::optional<int> CurrentDrive() { return State().Current(); }

std::string DriveDirectory(int drive) { return IsValidDrive(drive) ? State().Directory(drive) : std::string(); }

bool AtDriveRoot(int drive) { return IsValidDrive(drive) && State().Directory(drive) == *State().Roots()[drive]; }

std::string DosPathOf(int drive) {
  if (!IsValidDrive(drive)) return std::string{DriveLetterOf(drive), ':', '\\'};
  return DosPathBelow(drive, *State().Roots()[drive], State().Directory(drive));
}

std::optional<std::string> DosPathOf(const std::string& hostPath) {
  const std::optional<int> drive = DriveOf(State().Roots(), hostPath);
  if (!drive) return std::nullopt;
  return DosPathBelow(*drive, *State().Roots()[*drive], hostPath);
}

bool MakeDriveCurrent(int drive) { return IsValidDrive(drive) && State().ChangeTo(drive, State().Directory(drive)); }

bool CanMakeDriveCurrent(int drive) {
  if (!IsValidDrive(drive)) return false;
  const EntryTrial trial = TryEntering(State().Directory(drive));
  // The way back failed, so the process has really moved; the drive is made current to match.
  if (trial == EntryTrial::kStayed) State().ChangeTo(drive, State().Directory(drive));
  return trial != EntryTrial::kRefused;
}

bool EnterDirectory(std::string_view name) {
  const std::optional<int> drive = CurrentDrive();
  // Separators are refused so that the name is a single entry of the current directory, not a path
  // leading elsewhere.
  if (!drive || name.empty() || name.find_first_of(PathSeparators()) != std::string_view::npos) return false;
  const std::string& directory = State().Directory(*drive);
  if (name == ".") return State().ChangeTo(*drive, directory);
  // The parent is worked out from the path's text, not by handing ".." to the system, so it stops
  // at the drive's root.
  if (name == "..") return State().ChangeTo(*drive, ParentWithin(directory, *State().Roots()[*drive]));
  return State().ChangeTo(*drive, HostPathIn(directory, name));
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
  // Off the drives there is nothing to record here; the next State() call notices the new working
  // directory.
  if (!place.drive) return ChangeWorkingDirectory(place.directory);
  // The drive comes first, then the directory, which must still lie on the drive's root as the
  // table now has it. If the later steps fail, the drive stays current in its own directory.
  return MakeDriveCurrent(*place.drive) && IsOnRoot(place.directory, *State().Roots()[*place.drive]) &&
         State().ChangeTo(*place.drive, place.directory);
}
