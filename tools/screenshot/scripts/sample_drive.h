#pragma once
// A home folder of the pictures' own, drive H:, holding a copy of the sample files as they are
// built, in "world" (as the README's walk-through copies them), with the process standing in it;
// so the paths in the pictures are always H:\world\..., wherever the build lives. C: is the
// folder above that home, as / is above a user's. Everything is put back and removed afterwards.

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

  // Makes a folder of the world ("", "items") the working directory.
  void Enter(std::string_view folder) const;

 private:
  std::filesystem::path World() const;

  std::filesystem::path startDirectory_ = std::filesystem::current_path();
  std::optional<std::string> savedTable_;
  std::filesystem::path root_;
};
