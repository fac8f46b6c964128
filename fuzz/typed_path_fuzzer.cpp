// Names typed in the file browser through the path translation: the path never leaves the place
// of its drive (the typed letter's, else the starting drive's; a typed host path, any drive's),
// a letter that stands for no place gives no path, and translation then display round-trips:
// the path shown the PC's way, folded to code page 437 as the name line shows it, and typed
// again gives the same path.
//
// Input: byte 0 picks the starting folder; the rest is the typed text (code page 437, without
// the zero byte, at most the name line's 200 characters).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drive_paths.h"
#include "drives.h"
#include "shown_name.h"
#include "testsupport/scratch_folder.h"
#include "typed_name.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNameLineRoom = 200;

// Two drives on separate roots, with names that differ only in case, one in UTF-8, and a folder
// off every drive.
const fs::path& Tree() {
  static const ScratchFolder folder;
  static const fs::path tree = [] {
    const fs::path& base = folder.Path();
    for (const char* directory : {"c/Games/fb", "c/Data", "c/data", "c/caf\xC3\xA9", "d/levels", "off/deep"}) {
      fs::create_directories(base / directory);
    }
    for (const char* file : {"c/Games/Worlds.dat", "c/Games/fb/a.dat", "d/levels/One.DAT", "d/levels/one.dat"}) {
      std::ofstream(base / file) << "x";
    }
    setenv("SCREENXFER_DRIVES", ("C=" + (base / "c").string() + ";D=" + (base / "d").string()).c_str(), 1);
    fs::current_path(base / "c/Games");
    return base;
  }();
  return tree;
}

Place StartingPlace(std::uint8_t pick) {
  const fs::path& tree = Tree();
  switch (pick % 5) {
    case 0: return {2, (tree / "c").string()};
    case 1: return {2, (tree / "c/Games").string()};
    case 2: return {2, (tree / "c/caf\xC3\xA9").string()};
    case 3: return {3, (tree / "d/levels").string()};
    default: return {std::nullopt, (tree / "off/deep").string()};
  }
}

bool IsOnRoot(const std::string& path, const std::string& root) {
  if (root == "/") return path.starts_with('/');
  return path == root || path.starts_with(root + '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Place start = StartingPlace(data[0]);
  std::string typed;
  for (std::size_t i = 1; i < size && typed.size() < kNameLineRoom; ++i) {
    if (data[i] != 0) typed += static_cast<char>(data[i]);
  }

  const std::string path = HostPathOf(Utf8OfTyped(typed), start);
  const bool lettered = typed.size() >= 2 && typed[1] == ':' && DriveNumberOf(typed[0]);
  const std::optional<int> drive = lettered ? DriveNumberOf(typed[0]) : start.drive;
  if (lettered && !Drives()[*drive]) {
    if (!path.empty()) std::abort();  // a letter that stands for no place
    return 0;
  }
  const bool linux = typed.starts_with('/');
  if (linux && path.empty() && start.drive) return 0;  // a host path off the drives
  const std::string root = drive && !linux ? *Drives()[*drive] : std::string("/");
  if (!IsOnRoot(path, root)) std::abort();

  const std::optional<std::string> shown = DosPathOf(path);
  if ((linux ? start.drive : drive) && !shown) std::abort();
  // A host path says its names exactly; written the PC's way, a name that is not there stands
  // for the one that differs only in case, and a backslash separates.
  struct stat info;
  if (linux && lstat(path.c_str(), &info) != 0) return 0;
  if (shown && HostPathOf(Utf8OfTyped(ShownName(*shown)), start) != path) std::abort();
  return 0;
}
