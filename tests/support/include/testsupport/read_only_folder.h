#pragma once
// A folder that takes no new name while the object lives, its files staying writable: made
// read-only by its mode, or for root, whom no mode stops, by a read-only bind mount over it with
// a writable one over each file it holds. POSIX only.

#include <filesystem>
#include <string>

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // What a new name in it fails with (EACCES, or EROFS under the mount); 0 when the folder could
  // not be made read-only, and then WhyNot says why.
  int Error() const { return error_; }
  const std::string& WhyNot() const { return whyNot_; }

 private:
  std::filesystem::path folder_;
  int error_ = 0;
  bool mounted_ = false;
  std::string whyNot_;
};
