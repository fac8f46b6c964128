#pragma once
// A drive C: of the pictures' own, holding a SCREENS folder with copies of the sample screen
// files (and an empty backup folder beside them) and an empty ITEMS folder, with the process
// standing in SCREENS; so the paths in the pictures are always C:\SCREENS\..., wherever the
// build lives. Everything is put back and removed afterwards.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SampleDrive {
 public:
  explicit SampleDrive(const std::filesystem::path& samples);
  ~SampleDrive();
  SampleDrive(const SampleDrive&) = delete;
  SampleDrive& operator=(const SampleDrive&) = delete;

  // Makes a folder of the drive's root ("SCREENS", "ITEMS") the working directory.
  void Enter(std::string_view folder) const;

 private:
  std::filesystem::path startDirectory_ = std::filesystem::current_path();
  std::optional<std::string> savedTable_;
  std::filesystem::path root_;
};
