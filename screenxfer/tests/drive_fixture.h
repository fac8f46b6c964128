#pragma once
// A directory tree of a test's own, the drive table pointed at it, and the working directory
// and environment put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "testsupport/scratch_folder.h"

class DriveFixture : public ::testing::Test {
 protected:
  DriveFixture() {
    if (const char* table = getenv("SCREENXFER_DRIVES")) savedTable_ = table;
    if (const char* home = getenv("HOME")) savedHome_ = home;
  }
  ~DriveFixture() override {
    std::filesystem::current_path(startDirectory_);
    if (savedTable_) {
      setenv("SCREENXFER_DRIVES", savedTable_->c_str(), 1);
    } else {
      unsetenv("SCREENXFER_DRIVES");
    }
    if (savedHome_) setenv("HOME", savedHome_->c_str(), 1);
  }

  // Host path of a place in the tree ("" for the tree itself).
  std::string At(const std::string& relative) const {
    return relative.empty() ? folder_.Path().string() : folder_ / relative;
  }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(folder_.Path() / relative);
  }
  void MakeFile(const std::string& relative) const {
    std::filesystem::create_directories((folder_.Path() / relative).parent_path());
    std::ofstream(folder_.Path() / relative) << "x";
  }
  // "C=c;G=g" with the roots taken inside the tree.
  void UseDrives(const std::string& table) const {
    std::string text;
    for (std::size_t i = 0; i < table.size();) {
      std::size_t end = table.find(';', i);
      if (end == std::string::npos) end = table.size();
      const std::string entry = table.substr(i, end - i);
      // Appended piece by piece: GCC 12 at -O3 takes a chain of string + for overlapping copies.
      if (!text.empty()) text += ';';
      text += entry.substr(0, 2);
      text += At(entry.substr(2));
      i = end + 1;
    }
    setenv("SCREENXFER_DRIVES", text.c_str(), 1);
  }
  void GoTo(const std::string& relative) const { std::filesystem::current_path(At(relative)); }
  std::string WorkingDirectory() const { return std::filesystem::current_path().string(); }

 private:
  std::filesystem::path startDirectory_ = std::filesystem::current_path();
  ScratchFolder folder_;
  std::optional<std::string> savedTable_;
  std::optional<std::string> savedHome_;
};
