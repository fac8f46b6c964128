#pragma once
// Another program's rename between two steps of a write: before the file layer's nth operation
// (from 1) is done, one name is renamed over another, past the seam, as a program that takes no
// lock would do it. The seam's observer from its making to its end.

#include <filesystem>
#include <string>

#include "files/file_operations.h"

class RenameAtStep final : public FileOperationObserver {
 public:
  RenameAtStep(int step, std::string from, std::string to) : step_(step), from_(std::move(from)), to_(std::move(to)) {
    SetFileOperationObserver(this);
  }
  ~RenameAtStep() { SetFileOperationObserver(nullptr); }
  RenameAtStep(const RenameAtStep&) = delete;
  RenameAtStep& operator=(const RenameAtStep&) = delete;

  FileOperationOutcome Before(const FileOperation& /*operation*/) override {
    if (++seen_ == step_) std::filesystem::rename(from_, to_);
    return {};
  }
  bool Done() const { return seen_ >= step_; }

 private:
  int step_;
  int seen_ = 0;
  std::string from_;
  std::string to_;
};
