#pragma once
// A fresh, empty folder of one test (or benchmark, or fuzz run), removed with everything in it
// at the end. No other process can be given the same one, so tests running side by side never
// meet.

#include <filesystem>
#include <string>
#include <string_view>

enum class ScratchPlace {
  kTemporaryFolder,
  // A memory file system when there is one, so that flushes and large folders cost little.
  kMemory,
};

class ScratchFolder {
 public:
  explicit ScratchFolder(ScratchPlace place = ScratchPlace::kTemporaryFolder);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // UTF-8 names in, a UTF-8 path out, as the programs take paths on every system.
  std::string operator/(std::string_view name) const {
    const std::u8string path = (path_ / std::u8string(name.begin(), name.end())).u8string();
    return {path.begin(), path.end()};
  }
  // Without symbolic links, so that it compares equal to what the programs show.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A scratch folder made the current one for its lifetime, for code that works on names relative
// to it; the previous current folder comes back before the folder goes.
class InScratchFolder {
 public:
  explicit InScratchFolder(ScratchPlace place = ScratchPlace::kTemporaryFolder);
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

  std::string operator/(std::string_view name) const { return folder_ / name; }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  ScratchFolder folder_;
  std::filesystem::path previous_;
};
